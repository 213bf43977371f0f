// Renders the application icon's pixel images (res/icon.cpp) as the desktop's icon files:
//   tw_icon_render png SIZE OUT   an indexed PNG of SIZE by SIZE pixels
//   tw_icon_render svg OUT        a scalable SVG of the most detailed image
// A PNG is drawn from the most detailed image whose size divides SIZE, each pixel a square
// block, so every size stays crisp and in the 16 colours. The output depends only on the
// images: no time stamps, no compression library, the same bytes on every machine.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "res/templates.h"

namespace {

using Image = std::vector<std::string>;

// The standard 16-colour palette, the same as the window's icons use.
constexpr std::array<std::uint32_t, 16> kPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                    0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                                    0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

// Palette index of a letter, or -1 for a transparent pixel (anything that is not a letter).
int ColourIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int PixelAt(const Image& image, std::size_t x, std::size_t y) {
  return x < image[y].size() ? ColourIndex(image[y][x]) : -1;
}

std::uint32_t Crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutU32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  PutU32(png, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string ZlibStored(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xff));
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(~n & 0xff));
    out.push_back(static_cast<char>((~n >> 8) & 0xff));
    out.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(out, (b << 16) | a);
  return out;
}

// Index 0 of the PNG's palette is transparent; the 16 colours follow it.
std::string Png(const Image& image, int size) {
  const int scale = size / static_cast<int>(image.size());
  std::string raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < size; ++x) raw.push_back(static_cast<char>(PixelAt(image, x / scale, y / scale) + 1));
  }
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(size));
  PutU32(header, static_cast<std::uint32_t>(size));
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, indexed, deflate, no filter, no interlace
  std::string palette(3, '\0');
  for (std::uint32_t rgb : kPalette) {
    palette.push_back(static_cast<char>(rgb >> 16));
    palette.push_back(static_cast<char>((rgb >> 8) & 0xff));
    palette.push_back(static_cast<char>(rgb & 0xff));
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "tRNS", std::string(1, '\0'));
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", "");
  return png;
}

// One path per colour, made of the image's horizontal runs of that colour.
std::string Svg(const Image& image) {
  const std::size_t n = image.size();
  std::map<int, std::string> paths;
  for (std::size_t y = 0; y < n; ++y) {
    for (std::size_t x = 0; x < n;) {
      const int colour = PixelAt(image, x, y);
      std::size_t end = x + 1;
      while (end < n && PixelAt(image, end, y) == colour) ++end;
      if (colour >= 0) {
        std::ostringstream run;
        run << 'M' << x << ' ' << y << 'h' << (end - x) << "v1h-" << (end - x) << 'z';
        paths[colour] += run.str();
      }
      x = end;
    }
  }
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " << n << ' ' << n
      << "\" shape-rendering=\"crispEdges\">\n";
  for (const auto& [colour, d] : paths) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%06x", static_cast<unsigned>(kPalette[colour]));
    svg << "  <path fill=\"" << fill << "\" d=\"" << d << "\"/>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// The most detailed image whose size divides the wanted size.
const Image* ImageFor(const std::vector<Image>& images, int size) {
  const Image* best = nullptr;
  for (const auto& image : images) {
    const int n = static_cast<int>(image.size());
    if (n > 0 && size % n == 0 && (!best || n > static_cast<int>(best->size()))) best = &image;
  }
  return best;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) std::cerr << "tw_icon_render: " << path << ": cannot write\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<Image> images = ApplicationIconImages();
  if (args.size() == 3 && args[0] == "png") {
    const int size = std::atoi(args[1].c_str());
    const Image* image = size > 0 ? ImageFor(images, size) : nullptr;
    if (!image) {
      std::cerr << "tw_icon_render: no icon image scales to " << args[1] << " pixels\n";
      return 1;
    }
    return Write(args[2], Png(*image, size)) ? 0 : 1;
  }
  if (args.size() == 2 && args[0] == "svg") {
    const Image* image = nullptr;
    for (const auto& candidate : images)
      if (!image || candidate.size() > image->size()) image = &candidate;
    if (!image) return 1;
    return Write(args[1], Svg(*image)) ? 0 : 1;
  }
  std::cerr << "usage: tw_icon_render png SIZE OUT | svg OUT\n";
  return 2;
}
