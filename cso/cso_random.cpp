/*
 * Advances one shared 32-bit state and cuts ranged numbers out of its draws.
 */
#include "cso/cso_random.h"

namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

uint32_t gState = 1;

} // namespace

int16_t CsoRandomDraw()
{
    gState = gState * kMultiplier + kIncrement;
    return static_cast<int16_t>((gState >> 16) & 0x7FFF);
}

int16_t CsoRandom(int16_t lo, int16_t hi)
{
    const int16_t range = static_cast<int16_t>(hi - lo + 1);
    // The draw comes before the range check, so an empty range uses up a number too and the
    // sequence stays in step. From state 1 the draw is 41; for 5 to 10 that gives 5 + 41 % 6 = 10.
    const int16_t draw = CsoRandomDraw();
    if (range <= 0) {
        return lo;
    }
    return static_cast<int16_t>(lo + draw % range);
}

uint32_t CsoRandom32(uint32_t lo, uint32_t hi)
{
    const uint32_t first = static_cast<uint32_t>(CsoRandomDraw());
    const uint32_t second = static_cast<uint32_t>(CsoRandomDraw());
    const uint32_t value = first + 32768u * ((second >> 8) & 1u) + 65536u * (second & 0xFFu);
    const uint32_t range = hi - lo + 1;
    // The full range 0 to 0xFFFFFFFF wraps to 0, which must not reach the remainder.
    return range == 0 ? lo + value : lo + value % range;
}

uint32_t CsoRandomState() { return gState; }

void CsoRandomStateSet(uint32_t state) { gState = state; }

uint32_t CsoRandomSeed()
{
    const uint32_t high = static_cast<uint32_t>(CsoRandomDraw());
    return high << 15 | static_cast<uint32_t>(CsoRandomDraw());
}
