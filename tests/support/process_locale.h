#pragma once
// Every test executable takes the process locale from the environment before main, as the
// window program does at start (Qt calls setlocale(LC_ALL, "")). The run under a German
// locale then proves that no decimal comma leaks into value texts or files.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

inline const bool kLocaleFromEnvironment = std::setlocale(LC_ALL, "") != nullptr;

// When the run names the locale it means (TW_EXPECT_LOCALE), the process really is in it.
inline void ExpectLocaleTheRunAsksFor() {
  const char* expected = std::getenv("TW_EXPECT_LOCALE");
  if (expected == nullptr || *expected == '\0') GTEST_SKIP() << "TW_EXPECT_LOCALE is not set";
  ASSERT_TRUE(kLocaleFromEnvironment) << "the locale " << expected << " is not installed";
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), expected);
  if (std::strncmp(expected, "de_DE", 5) == 0) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  }
}
