#pragma once
// The program's version, as the About box shows it. Plain C++ so that every program can use it.

inline constexpr const char* kVersion = "1.0";
inline constexpr const char* kVersionText = "Tarnwick2 Version 1.0";
