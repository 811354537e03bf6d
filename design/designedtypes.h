// The check types this program designs, in one place for every reader and
// writer that asks: the reinforced-concrete types (1 to 3, 31 to 35 and 41
// to 45) and the shell-section stress checks of steel and aluminium (11 and
// 211). Every other type (4, the timber checks, 261 ...) only combines: its
// collectives are handed on to a design elsewhere.
#pragma once

#include <cstdint>

constexpr bool Is_Rc_Check_Type(int32_t t) { return (t >= 1 && t <= 3) || (t >= 31 && t <= 35) || (t >= 41 && t <= 45); }
constexpr bool Is_Steel_Check_Type(int32_t t) { return t == 11 || t == 211; }
constexpr bool Is_Designed_Check_Type(int32_t t) { return Is_Rc_Check_Type(t) || Is_Steel_Check_Type(t); }
