/*
 * Computes the handshake answer by running the XTEA rounds in place on a block whose two halves
 * both start as the seed.
 */
#include "SimCipher.h"

#include "yavo_deployment.h"

namespace mowersim {

void encipherBlock(uint32_t &y, uint32_t &z, const uint32_t key[4], uint32_t delta)
{
    uint32_t sum = 0;
    for (int round = 0; round < 32; ++round) {
        // y takes its key word from sum before delta is added, z from sum after it and from the
        // new y; reordering these steps changes the result. The arithmetic relies on unsigned
        // overflow wrapping at 32 bits.
        y += (((z << 4) ^ (z >> 5)) + z) ^ (sum + key[sum & 3]);
        sum += delta;
        z += (((y << 4) ^ (y >> 5)) + y) ^ (sum + key[(sum >> 11) & 3]);
    }
}

void expectedAnswer(uint32_t seed, int mowerType, uint32_t &first, uint32_t &second)
{
    static constexpr uint32_t keyA[4] = {
        static_cast<uint32_t>(deployment::MOWER_KEY_A_0_NUM), static_cast<uint32_t>(deployment::MOWER_KEY_A_1_NUM),
        static_cast<uint32_t>(deployment::MOWER_KEY_A_2_NUM), static_cast<uint32_t>(deployment::MOWER_KEY_A_3_NUM)};
    static constexpr uint32_t keyB[4] = {
        static_cast<uint32_t>(deployment::MOWER_KEY_B_0_NUM), static_cast<uint32_t>(deployment::MOWER_KEY_B_1_NUM),
        static_cast<uint32_t>(deployment::MOWER_KEY_B_2_NUM), static_cast<uint32_t>(deployment::MOWER_KEY_B_3_NUM)};
    first = seed;
    second = seed;
    encipherBlock(first, second, mowerType == 2 ? keyA : keyB,
                  static_cast<uint32_t>(deployment::MOWER_ROUND_CONSTANT_NUM));
}

} // namespace mowersim
