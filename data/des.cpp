#include "data/des.h"

#include "data/des_tables.h"

namespace data {
namespace {

using namespace des_tables;

constexpr std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Bit `number` (1 = most significant) of a `width`-bit value.
constexpr std::uint64_t bitOf(std::uint64_t value, int number, int width)
{
    return (value >> (width - number)) & 1;
}

// The halves run through the rounds rotated left by one bit. Then the expansion's six-bit
// groups lie whole in the bytes of the half (groups 2, 4, 6, 8) or of the half rotated
// right by four (groups 1, 3, 5, 7), so E costs a rotation and four masks.
//
// kSp.box[i][g] = S-box i+1 on group g, put in place, through P, rotated left by one: the
// whole of f for one group, and the eight entries of a round simply OR together.
struct SpBoxes {
    std::uint32_t box[8][64];
};

constexpr SpBoxes makeSpBoxes()
{
    SpBoxes sp{};
    for (int i = 0; i < 8; ++i) {
        for (int g = 0; g < 64; ++g) {
            const int row = ((g >> 4) & 2) | (g & 1);
            const int column = (g >> 1) & 15;
            const std::uint32_t sOut = std::uint32_t{kSBoxes[i][row][column]} << (28 - 4 * i);
            std::uint32_t permuted = 0;
            for (int j = 0; j < 32; ++j)
                permuted |= std::uint32_t(bitOf(sOut, kP[j], 32)) << (31 - j);
            sp.box[i][g] = rotl(permuted, 1);
        }
    }
    return sp;
}

constexpr SpBoxes kSp = makeSpBoxes();

// Exchanges the bits of `b` under `mask` with the bits of `a` `shift` places higher.
inline void swapBits(std::uint32_t& a, std::uint32_t& b, int shift, std::uint32_t mask)
{
    const std::uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

// IP as five exchanges of bit groups between the halves; the halves come out rotated left
// by one, ready for the rounds.
inline void initialPermutation(std::uint32_t& left, std::uint32_t& right)
{
    swapBits(left, right, 4, 0x0f0f0f0f);
    swapBits(left, right, 16, 0x0000ffff);
    swapBits(right, left, 2, 0x33333333);
    swapBits(right, left, 8, 0x00ff00ff);
    right = rotl(right, 1);
    const std::uint32_t t = (left ^ right) & 0xaaaaaaaa;
    left ^= t;
    right ^= t;
    left = rotl(left, 1);
}

// Exactly the steps of initialPermutation undone in reverse order.
inline void finalPermutation(std::uint32_t& left, std::uint32_t& right)
{
    left = rotr(left, 1);
    const std::uint32_t t = (left ^ right) & 0xaaaaaaaa;
    left ^= t;
    right ^= t;
    right = rotr(right, 1);
    swapBits(right, left, 8, 0x00ff00ff);
    swapBits(right, left, 2, 0x33333333);
    swapBits(left, right, 16, 0x0000ffff);
    swapBits(left, right, 4, 0x0f0f0f0f);
}

inline std::uint32_t feistel(std::uint32_t half, std::uint64_t subkey)
{
    const std::uint32_t odd = rotr(half, 4) ^ std::uint32_t(subkey >> 32);
    const std::uint32_t even = half ^ std::uint32_t(subkey);
    return kSp.box[6][odd & 0x3f] | kSp.box[4][(odd >> 8) & 0x3f] | kSp.box[2][(odd >> 16) & 0x3f]
           | kSp.box[0][(odd >> 24) & 0x3f] | kSp.box[7][even & 0x3f]
           | kSp.box[5][(even >> 8) & 0x3f] | kSp.box[3][(even >> 16) & 0x3f]
           | kSp.box[1][(even >> 24) & 0x3f];
}

// Sixteen rounds; decryption takes the subkeys in reverse order. A template so that each
// direction is unrolled with fixed subkey positions.
template <bool kDecrypt>
std::uint64_t runRounds(const std::array<std::uint64_t, 16>& subkeys, std::uint64_t block)
{
    std::uint32_t left = std::uint32_t(block >> 32);
    std::uint32_t right = std::uint32_t(block);
    initialPermutation(left, right);
#pragma GCC unroll 8
    for (int round = 0; round < 16; round += 2) {
        left ^= feistel(right, subkeys[kDecrypt ? 15 - round : round]);
        right ^= feistel(left, subkeys[kDecrypt ? 14 - round : round + 1]);
    }
    // The last round does not exchange the halves: the output is R16 L16.
    finalPermutation(right, left);
    return (std::uint64_t{right} << 32) | left;
}

// A 48-bit round key from PC-2, laid out for feistel(): groups 1, 3, 5, 7 in the bytes of
// the high word, groups 2, 4, 6, 8 in the bytes of the low word, each group in the low six
// bits of its byte.
std::uint64_t packSubkey(std::uint64_t roundKey48)
{
    std::uint32_t odd = 0;
    std::uint32_t even = 0;
    for (int group = 0; group < 8; ++group) {
        const std::uint32_t bits = std::uint32_t(roundKey48 >> (42 - 6 * group)) & 0x3f;
        const int shift = 24 - 8 * (group / 2);
        if (group % 2 == 0)
            odd |= bits << shift;
        else
            even |= bits << shift;
    }
    return (std::uint64_t{odd} << 32) | even;
}

std::uint64_t bigEndian(const std::array<std::uint8_t, 8>& bytes)
{
    std::uint64_t value = 0;
    for (std::uint8_t byte : bytes)
        value = (value << 8) | byte;
    return value;
}

std::uint32_t rotl28(std::uint32_t x, int n) { return ((x << n) | (x >> (28 - n))) & 0x0fffffff; }

}  // namespace

std::array<std::uint64_t, 16> desRoundKeys(std::uint64_t key)
{
    std::uint64_t cd = 0;
    for (int i = 0; i < 56; ++i)
        cd = (cd << 1) | bitOf(key, kPc1[i], 64);
    std::uint32_t c = std::uint32_t(cd >> 28);
    std::uint32_t d = std::uint32_t(cd) & 0x0fffffff;
    std::array<std::uint64_t, 16> roundKeys{};
    for (int round = 0; round < 16; ++round) {
        c = rotl28(c, kShifts[round]);
        d = rotl28(d, kShifts[round]);
        const std::uint64_t joined = (std::uint64_t{c} << 28) | d;
        for (int i = 0; i < 48; ++i)
            roundKeys[round] = (roundKeys[round] << 1) | bitOf(joined, kPc2[i], 56);
    }
    return roundKeys;
}

Des::Des(const std::array<std::uint8_t, 8>& key) : Des(bigEndian(key)) {}

Des::Des(std::uint64_t key) : Des(fromRoundKeys(desRoundKeys(key))) {}

Des Des::fromRoundKeys(const std::array<std::uint64_t, 16>& roundKeys)
{
    Des des;
    for (int round = 0; round < 16; ++round)
        des.m_subkeys[round] = packSubkey(roundKeys[round]);
    return des;
}

std::uint64_t Des::encrypt(std::uint64_t block) const { return runRounds<false>(m_subkeys, block); }

std::uint64_t Des::decrypt(std::uint64_t block) const { return runRounds<true>(m_subkeys, block); }

}  // namespace data
