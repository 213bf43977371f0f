#include "platform/resources.h"

#include <map>
#include <memory>

namespace resources {
namespace {

template <typename T>
struct Table {
  std::map<int, std::function<T()>> builders;
  std::map<int, std::unique_ptr<T>> built;  // built on first use, then kept

  const T* Find(int id) {
    if (auto it = built.find(id); it != built.end()) return it->second.get();
    auto b = builders.find(id);
    if (b == builders.end()) return nullptr;
    return built.emplace(id, std::make_unique<T>(b->second())).first->second.get();
  }
};

Table<DialogTemplate>& Dialogs() { static Table<DialogTemplate> t; return t; }
Table<MenuTemplate>& Menus() { static Table<MenuTemplate> t; return t; }
Table<std::vector<std::vector<std::string>>>& Icons() {
  static Table<std::vector<std::vector<std::string>>> t;
  return t;
}

std::map<int, std::string>& IconPictures() {
  static std::map<int, std::string> pictures;
  return pictures;
}

}  // namespace

void AddDialog(int id, std::function<DialogTemplate()> build) { Dialogs().builders[id] = std::move(build); }
void AddMenu(int id, std::function<MenuTemplate()> build) { Menus().builders[id] = std::move(build); }
void AddIcon(int id, std::function<std::vector<std::vector<std::string>>()> images) {
  Icons().builders[id] = std::move(images);
}
void AddIconPicture(int id, std::string file) { IconPictures()[id] = std::move(file); }
const DialogTemplate* FindDialog(int id) { return Dialogs().Find(id); }
const MenuTemplate* FindMenu(int id) { return Menus().Find(id); }
const std::vector<std::vector<std::string>>* FindIcon(int id) { return Icons().Find(id); }
std::string FindIconPicture(int id) {
  const auto it = IconPictures().find(id);
  return it == IconPictures().end() ? std::string() : it->second;
}

}  // namespace resources
