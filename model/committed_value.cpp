#include "model/committed_value.h"

#include "model/value_rules.h"

namespace model {

float CommittedValueFromText(std::string_view editText) {
  return NormaliseCommittedValue(ReadValueText(editText));
}

}  // namespace model
