#pragma once
// The user and group without rights that tests act as.

#include <sys/types.h>

constexpr uid_t kNobody = 65534;
