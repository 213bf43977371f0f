# What every layer builds with, carried by the targets instead of global options:
#   tw_common     C++20, the warnings, the root include folder, the sanitizers when asked for
#   tw_qt_strict  Qt's strict conversions, which each Qt layer builds its own sources with:
#                 text becomes a QString on purpose, never from a plain char pointer by accident
# TW_ROOT is the source root; TW_SANITIZE_OPTIONS the sanitizer options, if any.
add_library(tw_common INTERFACE)
target_compile_features(tw_common INTERFACE cxx_std_20)
target_compile_options(tw_common INTERFACE -Wall -Wextra -Wpedantic ${TW_SANITIZE_OPTIONS})
target_link_options(tw_common INTERFACE ${TW_SANITIZE_OPTIONS})
target_include_directories(tw_common INTERFACE ${TW_ROOT})

function(tw_add_qt_strict)
  add_library(tw_qt_strict INTERFACE)
  target_compile_definitions(tw_qt_strict INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_FOREACH)
endfunction()
