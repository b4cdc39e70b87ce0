// 16.16 fixed point (0x10000 is 1.0): the engine's only arithmetic for fractions. Logarithms and
// exponentials are table lookups with linear interpolation.
#pragma once

#include <cstdint>

extern const uint16_t kMeLog10Table[513];  // log10 over one decade, 512 steps
extern const uint32_t kMePow2Table[513];   // 2^x over one octave, 512 steps, 8.24

// Unsigned a / b; 0 when a is 0, 0xFFFFFFFF when the quotient does not fit (or b is 0). Not an
// exact division: it keeps as many quotient bits as its normalised long division yields.
uint32_t me_fx_udiv(uint32_t a, uint32_t b);
int32_t me_fx_div(int32_t a, int32_t b);
// log10 of an unsigned 16.16 value, as signed 16.16; 0 gives log10(2^-16).
int32_t me_fx_log10(uint32_t v);
// 2^x as unsigned 16.16; x <= -16.0 gives 1. Exponents of 16.0 and above saturate.
uint32_t me_fx_pow2(int32_t x);
uint32_t me_fx_pow10(int32_t x);
