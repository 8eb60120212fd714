#include "data/des_bitsliced.h"

#include "data/des_sbox_circuits.h"
#include "data/des_tables.h"

#include <bit>
#include <cstring>

namespace data {
namespace {

using namespace des_tables;
using namespace des_circuits;

static_assert(std::endian::native == std::endian::little
              || std::endian::native == std::endian::big);

// Where bit n of a block (n = 0 the most significant bit of its first byte) lies in the
// 64-bit word its 8 bytes load into on this machine.
constexpr int wordBit(int n)
{
    if constexpr (std::endian::native == std::endian::little)
        return 8 * (n / 8) + 7 - n % 8;
    else
        return 63 - n;
}

// Which plane feeds what. After the transposition plane p holds bit p of every loaded
// word, so the initial permutation, the expansion and P are only a matter of which plane
// is read or written: none of them costs an operation.
struct Wiring {
    std::uint8_t left[32];   // the plane of bit i of L0 (and of R16 on the way out)
    std::uint8_t right[32];  // the plane of bit i of R0 (and of L16 on the way out)
    std::uint8_t place[32];  // the bit of f's output that S-box output bit q becomes
};

constexpr Wiring makeWiring()
{
    Wiring w{};
    for (int i = 0; i < 32; ++i) {
        w.left[i] = static_cast<std::uint8_t>(wordBit(kIp[i] - 1));
        w.right[i] = static_cast<std::uint8_t>(wordBit(kIp[32 + i] - 1));
        w.place[kP[i] - 1] = static_cast<std::uint8_t>(i);
    }
    return w;
}

constexpr Wiring kWiring = makeWiring();

// Everything below up to the entry points is inlined into them, so that each entry point
// is compiled whole for its own instruction set. V is a 64-bit word or a vector of them;
// a batch is 64 rows of V, sizeof(V) / 8 blocks to a row.
#define DES_INLINE [[gnu::always_inline]] inline

// Transposes the 64 x 64 bit matrix in each 64-bit lane: afterwards bit r of x[c] is what
// bit c of x[r] was. Stage j exchanges bit j of the row and the column number.
template <class V>
DES_INLINE void transpose(V (&x)[64])
{
    std::uint64_t mask = 0x00000000ffffffff;
#pragma GCC unroll 6
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
#pragma GCC unroll 32
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const V t = ((x[k] >> j) ^ x[k | j]) & mask;
            x[k | j] ^= t;
            x[k] ^= V(t << j);
        }
    }
}

// S-box `kBox` (0 to 7) of one round: its six expanded bits of `source` and of the round
// key in, its four outputs XORed through P into `target`.
template <int kBox, class V>
DES_INLINE void sBox(V (&target)[32], const V (&source)[32], const std::uint64_t* key)
{
    V a[6];
#pragma GCC unroll 6
    for (int j = 0; j < 6; ++j)
        a[j] = source[kE[6 * kBox + j] - 1] ^ key[6 * kBox + j];
    V& out1 = target[kWiring.place[4 * kBox]];
    V& out2 = target[kWiring.place[4 * kBox + 1]];
    V& out3 = target[kWiring.place[4 * kBox + 2]];
    V& out4 = target[kWiring.place[4 * kBox + 3]];
    if constexpr (kBox == 0)
        sBox1(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 1)
        sBox2(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 2)
        sBox3(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 3)
        sBox4(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 4)
        sBox5(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 5)
        sBox6(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else if constexpr (kBox == 6)
        sBox7(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
    else
        sBox8(a[0], a[1], a[2], a[3], a[4], a[5], out1, out2, out3, out4);
}

// One round: target ^= f(source, key).
template <class V>
DES_INLINE void feistelRound(V (&target)[32], const V (&source)[32], const std::uint64_t* key)
{
    sBox<0>(target, source, key);
    sBox<1>(target, source, key);
    sBox<2>(target, source, key);
    sBox<3>(target, source, key);
    sBox<4>(target, source, key);
    sBox<5>(target, source, key);
    sBox<6>(target, source, key);
    sBox<7>(target, source, key);
}

// `batches` batches of 64 rows from `in` to `out` (which may be the same: a batch is read
// whole before any of it is written). `keyMasks` as BitslicedDes keeps them; decryption
// is the same code with the round keys taken in reverse order.
template <class V>
DES_INLINE void runBatches(const std::uint64_t* keyMasks, bool decrypt, const unsigned char* in,
                           unsigned char* out, std::size_t batches)
{
    constexpr std::size_t kRow = sizeof(V);
    for (std::size_t batch = 0; batch < batches; ++batch, in += 64 * kRow, out += 64 * kRow) {
        V x[64];
        for (int row = 0; row < 64; ++row)
            std::memcpy(&x[row], in + row * kRow, kRow);
        transpose(x);

        // The halves do not change places between rounds: they take turns as target.
        V left[32];
        V right[32];
        for (int i = 0; i < 32; ++i) {
            left[i] = x[kWiring.left[i]];
            right[i] = x[kWiring.right[i]];
        }
        for (int round = 0; round < 16; round += 2) {
            feistelRound(left, right, keyMasks + 48 * (decrypt ? 15 - round : round));
            feistelRound(right, left, keyMasks + 48 * (decrypt ? 14 - round : round + 1));
        }
        // Now `left` holds L16 and `right` R16; the output is the final permutation of
        // R16 L16, the initial one's inverse.
        for (int i = 0; i < 32; ++i) {
            x[kWiring.left[i]] = right[i];
            x[kWiring.right[i]] = left[i];
        }

        transpose(x);
        for (int row = 0; row < 64; ++row)
            std::memcpy(out + row * kRow, &x[row], kRow);
    }
}

#undef DES_INLINE

using BatchRunner = void (*)(const std::uint64_t* keyMasks, bool decrypt, const unsigned char* in,
                             unsigned char* out, std::size_t batches);

void runWords(const std::uint64_t* keyMasks, bool decrypt, const unsigned char* in,
              unsigned char* out, std::size_t batches)
{
    runBatches<std::uint64_t>(keyMasks, decrypt, in, out, batches);
}

#if defined(__GNUC__)
// GCC's and Clang's vector extensions: native registers where the target has them, pairs
// or more of plain words where it does not.
typedef std::uint64_t TwoWords __attribute__((vector_size(16)));

void runTwoWords(const std::uint64_t* keyMasks, bool decrypt, const unsigned char* in,
                 unsigned char* out, std::size_t batches)
{
    runBatches<TwoWords>(keyMasks, decrypt, in, out, batches);
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define DES_HAS_X86_CIRCUITS 1
typedef std::uint64_t FourWords __attribute__((vector_size(32)));
typedef std::uint64_t EightWords __attribute__((vector_size(64)));

__attribute__((target("avx2"))) void runFourWords(const std::uint64_t* keyMasks, bool decrypt,
                                                  const unsigned char* in, unsigned char* out,
                                                  std::size_t batches)
{
    runBatches<FourWords>(keyMasks, decrypt, in, out, batches);
}

__attribute__((target("avx512f"))) void runEightWords(const std::uint64_t* keyMasks, bool decrypt,
                                                      const unsigned char* in, unsigned char* out,
                                                      std::size_t batches)
{
    runBatches<EightWords>(keyMasks, decrypt, in, out, batches);
}
#endif

constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kWidestBatch = 512;

struct Circuit {
    std::size_t batchSize;  // blocks
    BatchRunner run;
    // From this many blocks left over after the whole batches on, one batch padded with
    // zeros is faster than data::Des block by block (measured on cipher_bench's machine).
    std::size_t paddedFrom;
};

// Widest first. Every processor that has a wider circuit also runs the narrower ones.
std::vector<Circuit> findCircuits()
{
    std::vector<Circuit> circuits;
#if defined(DES_HAS_X86_CIRCUITS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        circuits.push_back({512, &runEightWords, 19});
    if (__builtin_cpu_supports("avx2"))
        circuits.push_back({256, &runFourWords, 17});
#endif
#if defined(__GNUC__)
    circuits.push_back({128, &runTwoWords, 17});
#endif
    circuits.push_back({64, &runWords, 15});
    return circuits;
}

const std::vector<Circuit>& circuits()
{
    static const std::vector<Circuit> found = findCircuits();
    return found;
}

std::uint64_t loadBlock(const unsigned char* b)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | b[i];
    return value;
}

void storeBlock(std::uint64_t block, unsigned char* b)
{
    for (int i = 7; i >= 0; --i, block >>= 8)
        b[i] = static_cast<unsigned char>(block);
}

}  // namespace

BitslicedDes::BitslicedDes(const std::array<std::uint8_t, 8>& key)
    : BitslicedDes(loadBlock(key.data()))
{
}

// The key schedule runs once, for the circuits' masks and the single-block DES alike.
BitslicedDes::BitslicedDes(std::uint64_t key) : BitslicedDes(desRoundKeys(key)) {}

BitslicedDes::BitslicedDes(const std::array<std::uint64_t, 16>& roundKeys)
    : m_single(Des::fromRoundKeys(roundKeys))
{
    for (int round = 0; round < 16; ++round)
        for (int bit = 0; bit < 48; ++bit)
            m_keyMasks[48 * round + bit] = 0 - ((roundKeys[round] >> (47 - bit)) & 1);
}

std::vector<std::size_t> BitslicedDes::batchSizes()
{
    std::vector<std::size_t> sizes;
    for (const Circuit& circuit : circuits())
        sizes.push_back(circuit.batchSize);
    return sizes;
}

void BitslicedDes::encrypt(const void* in, void* out, std::size_t blocks) const
{
    run(false, in, out, blocks, circuits().front().batchSize);
}

void BitslicedDes::decrypt(const void* in, void* out, std::size_t blocks) const
{
    run(true, in, out, blocks, circuits().front().batchSize);
}

void BitslicedDes::encrypt(const void* in, void* out, std::size_t blocks,
                           std::size_t batchSize) const
{
    run(false, in, out, blocks, batchSize);
}

void BitslicedDes::decrypt(const void* in, void* out, std::size_t blocks,
                           std::size_t batchSize) const
{
    run(true, in, out, blocks, batchSize);
}

void BitslicedDes::run(bool decrypt, const void* in, void* out, std::size_t blocks,
                       std::size_t batchSize) const
{
    const auto* from = static_cast<const unsigned char*>(in);
    auto* to = static_cast<unsigned char*>(out);
    std::size_t done = 0;

    const Circuit* circuit = nullptr;
    for (const Circuit& c : circuits())
        if (c.batchSize == batchSize)
            circuit = &c;
    if (circuit != nullptr) {
        const std::size_t batches = blocks / batchSize;
        circuit->run(m_keyMasks.data(), decrypt, from, to, batches);
        done = batches * batchSize;

        const std::size_t rest = blocks - done;
        if (rest >= circuit->paddedFrom) {
            unsigned char padded[kWidestBatch * kBlockSize];
            std::memcpy(padded, from + done * kBlockSize, rest * kBlockSize);
            std::memset(padded + rest * kBlockSize, 0, (batchSize - rest) * kBlockSize);
            circuit->run(m_keyMasks.data(), decrypt, padded, padded, 1);
            std::memcpy(to + done * kBlockSize, padded, rest * kBlockSize);
            done = blocks;
        }
    }
    for (; done < blocks; ++done) {
        const std::uint64_t block = loadBlock(from + done * kBlockSize);
        storeBlock(decrypt ? m_single.decrypt(block) : m_single.encrypt(block),
                   to + done * kBlockSize);
    }
}

}  // namespace data
