#pragma once

#include "core/base/DateTime.hpp"

// Points in time written as calendar fields, the way tests state them.
namespace vm::testsupport {

vm::platform::SYSTEMTIME systemTime(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0, int ms = 0);

DateTime dateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);

}  // namespace vm::testsupport
