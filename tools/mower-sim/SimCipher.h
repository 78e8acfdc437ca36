#pragma once

#include <cstdint>

namespace mowersim {

// The handshake cipher as the mower firmware runs it: 64-bit block as two words,
// 128-bit key, 32 rounds with the deployment's round constant.
void encipherBlock(uint32_t &y, uint32_t &z, const uint32_t key[4], uint32_t delta);

// The answer a mower of this type expects for its seed: the block (seed, seed)
// enciphered under key A (type 2) or key B (every other type).
void expectedAnswer(uint32_t seed, int mowerType, uint32_t &first, uint32_t &second);

} // namespace mowersim
