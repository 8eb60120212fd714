// DES over many blocks under one key, every block on its own (ECB), several times faster
// than data::Des one block at a time. Bit-sliced: a batch of 64 to 512 blocks is turned
// into 64 bit-planes (plane i holds bit i of every block of the batch), the sixteen rounds
// run as Boolean circuits of the eight S-boxes on whole planes with the round keys' bits
// as all-zero or all-one masks, and the planes are turned back into blocks.
//
// The batch is as wide as the processor allows, chosen once at run time: 512 blocks with
// AVX-512, 256 with AVX2, 128 with SSE2 or any other vector unit GCC and Clang target, 64
// in plain 64-bit words. Blocks that do not fill a batch go through data::Des, or through
// one batch padded with zeros when there are enough of them for that to be faster.
//
// Same results as data::Des bit for bit, including weak keys and keys with bad parity.
// Neither chains blocks (no CBC or other mode), pads, nor clears its key from memory.
#pragma once

#include "data/des.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace data {

class BitslicedDes {
public:
    explicit BitslicedDes(const std::array<std::uint8_t, 8>& key);
    explicit BitslicedDes(std::uint64_t key);

    // `blocks` blocks of 8 bytes from `in` to `out`. `in` and `out` may be the same
    // buffer, but must not otherwise overlap; neither needs any alignment.
    void encrypt(const void* in, void* out, std::size_t blocks) const;
    void decrypt(const void* in, void* out, std::size_t blocks) const;

    // The batch sizes this processor can run, widest (the one used above) first.
    static std::vector<std::size_t> batchSizes();

    // As above with batches of `batchSize` blocks, one of batchSizes() (any other size
    // runs block by block through data::Des): lets the tests run the narrower circuits on
    // a processor that has wider ones.
    void encrypt(const void* in, void* out, std::size_t blocks, std::size_t batchSize) const;
    void decrypt(const void* in, void* out, std::size_t blocks, std::size_t batchSize) const;

private:
    explicit BitslicedDes(const std::array<std::uint64_t, 16>& roundKeys);
    void run(bool decrypt, const void* in, void* out, std::size_t blocks,
             std::size_t batchSize) const;

    Des m_single;
    // Round r's key bit j (j = 0 the first of the 48) as 0 or all ones, at 48 * r + j.
    std::array<std::uint64_t, 16 * 48> m_keyMasks{};
};

}  // namespace data
