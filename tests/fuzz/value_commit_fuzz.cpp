// The value reader and the commit rule, from the text typed into a skill's box to the value
// the record stores, and the gauge and spin positions shown for it.

#include <climits>

#include "fuzz_support.h"
#include "model/committed_value.h"
#include "model/value_rules.h"
#include "runtime/c_number.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view typed = fuzz::Bytes(data, size);

  // Read as typed: atof of the text in the "C" locale, stored as a float (never an infinity).
  const float read = model::ReadValueText(typed);
  FUZZ_REQUIRE(fuzz::Same(read, fuzz::ReferenceStored(fuzz::ReferenceAtof(typed))));
  FUZZ_REQUIRE(std::isfinite(read));  // nan is no number, and no text gives an infinity

  // Committed: above 100 up to 1000 it is tenths, above 1000 it is 100, else as read.
  const float stored = model::CommittedValueFromText(typed);
  if (read > 100.0f && read <= 1000.0f) {
    FUZZ_REQUIRE(fuzz::Same(stored, static_cast<float>(static_cast<double>(read) * 0.1)));
  } else if (read > 1000.0f) {
    FUZZ_REQUIRE(stored == 100.0f);
  } else {
    FUZZ_REQUIRE(fuzz::Same(stored, read));
  }
  // So a stored value is never above 100, and never NaN; a value that was not negative
  // does not become negative.
  FUZZ_REQUIRE(!(stored > 100.0f) && !std::isnan(stored));
  FUZZ_REQUIRE(read < 0.0f || stored >= 0.0f);

  // What the box shows then, committed again, is what it shows: leaving the box twice
  // changes nothing more.
  const std::string shown = model::FormatValue(stored);
  FUZZ_REQUIRE(model::FormatValue(model::CommittedValueFromText(shown)) == shown);
  FUZZ_REQUIRE(rt::NumberPrefixLength(shown) == shown.size());

  // The gauge and spin positions exist for every value, however large.
  const int typing = model::GaugePositionForValue(read);
  FUZZ_REQUIRE((read >= 0.0f) == (typing >= 0) || typing == 0);
  const int gauge = model::GaugePositionForValue(stored);
  if (stored >= 0.0f) {
    FUZZ_REQUIRE(gauge >= 0 && gauge <= 1000);
  } else {
    FUZZ_REQUIRE(gauge <= 0);
  }
  FUZZ_REQUIRE(model::TruncateToInt(static_cast<double>(stored)) <= 100);
  return 0;
}
