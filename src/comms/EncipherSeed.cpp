/*
 * Mixes two 32-bit words in place over 32 rounds in the manner of XTEA, each half being changed by
 * a keyed function of the other. The constant and both keys come from the deployment header, cut
 * to 32 bits.
 */
#include "comms/EncipherSeed.h"

#include "yavo_deployment.h"

namespace {
constexpr int kRounds = 32;

constexpr quint32 word(unsigned long long value)
{
    return static_cast<quint32>(value);
}

constexpr quint32 kRoundConstant = word(deployment::MOWER_ROUND_CONSTANT_NUM);
constexpr quint32 kKeyA[4] = {word(deployment::MOWER_KEY_A_0_NUM), word(deployment::MOWER_KEY_A_1_NUM),
                              word(deployment::MOWER_KEY_A_2_NUM), word(deployment::MOWER_KEY_A_3_NUM)};
constexpr quint32 kKeyB[4] = {word(deployment::MOWER_KEY_B_0_NUM), word(deployment::MOWER_KEY_B_1_NUM),
                              word(deployment::MOWER_KEY_B_2_NUM), word(deployment::MOWER_KEY_B_3_NUM)};
}

void EncipherSeed(quint32 &y, quint32 &z, E_ALM_Type type)
{
    const quint32 *k = type == ALM_OSTREL_R ? kKeyA : kKeyB;
    quint32 sum = 0;
    for (int round = 0; round < kRounds; ++round) {
        // y uses sum before it grows and z uses it after, so these three statements must keep
        // their order. Overflow wraps modulo 2^32, which the cipher relies on.
        y += (((z << 4) ^ (z >> 5)) + z) ^ (sum + k[sum & 3]);
        sum += kRoundConstant;
        z += (((y << 4) ^ (y >> 5)) + y) ^ (sum + k[(sum >> 11) & 3]);
    }
}
