#include "data/des_bitsliced.h"

#include "data/des.h"
#include "data/des_sbox_circuits.h"
#include "data/des_tables.h"
#include "tests/data/des_known_answers.h"

#include <gtest/gtest.h>
#ifdef KALVON_TEST_NETTLE
#include <nettle/des.h>
#endif

#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace data {
namespace {

using Bytes = std::vector<unsigned char>;

std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::uint64_t blockAt(const unsigned char* bytes, std::size_t index)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[8 * index + i];
    return value;
}

void putBlock(unsigned char* bytes, std::size_t index, std::uint64_t value)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[8 * index + i] = static_cast<unsigned char>(value);
}

// The first of the first `blocks` blocks where `got` and `want` differ, or -1.
long firstDifference(const unsigned char* got, const unsigned char* want, std::size_t blocks)
{
    for (std::size_t i = 0; i < blocks; ++i)
        if (std::memcmp(got + 8 * i, want + 8 * i, 8) != 0)
            return static_cast<long>(i);
    return -1;
}

// Each circuit on all 64 inputs at once: input bit k of the box is the 64-bit word whose
// bit g is bit k of the number g, so bit g of each output word is the box's output for g.
TEST(DesCircuits, each_matches_its_table_on_all_64_inputs)
{
    using Circuit = void (*)(const std::uint64_t&, const std::uint64_t&, const std::uint64_t&,
                             const std::uint64_t&, const std::uint64_t&, const std::uint64_t&,
                             std::uint64_t&, std::uint64_t&, std::uint64_t&, std::uint64_t&);
    const Circuit circuits[8] = {
        &des_circuits::sBox1<std::uint64_t>, &des_circuits::sBox2<std::uint64_t>,
        &des_circuits::sBox3<std::uint64_t>, &des_circuits::sBox4<std::uint64_t>,
        &des_circuits::sBox5<std::uint64_t>, &des_circuits::sBox6<std::uint64_t>,
        &des_circuits::sBox7<std::uint64_t>, &des_circuits::sBox8<std::uint64_t>,
    };
    std::uint64_t in[6] = {};
    for (int g = 0; g < 64; ++g)
        for (int k = 0; k < 6; ++k)
            in[k] |= std::uint64_t((g >> (5 - k)) & 1) << g;

    for (int box = 0; box < 8; ++box) {
        // Outputs are XORed in: start from a pattern and take it off again.
        std::uint64_t out[4] = {0x0123456789ABCDEF, 0xFFFFFFFF00000000, 0, ~0ull};
        const std::uint64_t start[4] = {out[0], out[1], out[2], out[3]};
        circuits[box](in[0], in[1], in[2], in[3], in[4], in[5], out[0], out[1], out[2], out[3]);
        for (int bit = 0; bit < 4; ++bit) {
            std::uint64_t want = 0;
            for (int g = 0; g < 64; ++g) {
                const int row = ((g >> 4) & 2) | (g & 1);
                const int column = (g >> 1) & 15;
                want |= std::uint64_t((des_tables::kSBoxes[box][row][column] >> (3 - bit)) & 1)
                        << g;
            }
            EXPECT_EQ(hex(out[bit] ^ start[bit]), hex(want))
                << "S-box " << box + 1 << ", output bit " << bit + 1;
        }
    }
}

TEST(BitslicedDes, has_the_portable_circuit_and_lists_the_widest_first)
{
    const std::vector<std::size_t> sizes = BitslicedDes::batchSizes();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 64u);
    for (std::size_t i = 1; i < sizes.size(); ++i)
        EXPECT_GT(sizes[i - 1], sizes[i]);
}

// Every published row, as a whole batch of copies of its plaintext, through every circuit.
TEST(BitslicedDes, known_answers_in_every_circuit)
{
    const std::span<const test::Kat> tables[] = {test::kVariablePlaintext, test::kVariableKey,
                                                 test::kPermutationOperation,
                                                 test::kSubstitutionTable};
    for (std::size_t batchSize : BitslicedDes::batchSizes()) {
        for (const auto& table : tables) {
            for (const test::Kat& row : table) {
                SCOPED_TRACE("batch " + std::to_string(batchSize) + ", key " + hex(row.key)
                             + ", plaintext " + hex(row.plain));
                const BitslicedDes des(row.key);
                Bytes batch(8 * batchSize);
                for (std::size_t i = 0; i < batchSize; ++i)
                    putBlock(batch.data(), i, row.plain);
                des.encrypt(batch.data(), batch.data(), batchSize, batchSize);
                for (std::size_t i = 0; i < batchSize; ++i)
                    ASSERT_EQ(hex(blockAt(batch.data(), i)), hex(row.cipher)) << "block " << i;
                des.decrypt(batch.data(), batch.data(), batchSize, batchSize);
                for (std::size_t i = 0; i < batchSize; ++i)
                    ASSERT_EQ(hex(blockAt(batch.data(), i)), hex(row.plain)) << "block " << i;
            }
        }
    }
}

constexpr std::size_t kMostBlocks = 2000;

// Random blocks under one key, enciphered and deciphered block by block with data::Des,
// checked once against Nettle where the build has it: what any run of the first n blocks
// must give.
struct Reference {
    std::uint64_t key;
    Bytes input;
    Bytes encrypted;
    Bytes decrypted;
};

Reference makeReference(std::uint64_t key, std::mt19937_64& random)
{
    Reference r{key, Bytes(8 * kMostBlocks), {}, {}};
    for (std::size_t i = 0; i < kMostBlocks; ++i)
        putBlock(r.input.data(), i, random());
    r.encrypted = r.input;
    r.decrypted = r.input;
    const Des single(key);
    for (std::size_t i = 0; i < kMostBlocks; ++i) {
        putBlock(r.encrypted.data(), i, single.encrypt(blockAt(r.input.data(), i)));
        putBlock(r.decrypted.data(), i, single.decrypt(blockAt(r.input.data(), i)));
    }

#ifdef KALVON_TEST_NETTLE
    des_ctx nettle{};
    std::uint8_t keyBytes[8];
    for (int i = 0; i < 8; ++i)
        keyBytes[i] = static_cast<std::uint8_t>(key >> (56 - 8 * i));
    des_set_key(&nettle, keyBytes);  // false for weak keys, which is fine here
    Bytes theirs(r.input.size());
    des_encrypt(&nettle, theirs.size(), theirs.data(), r.input.data());
    EXPECT_EQ(firstDifference(r.encrypted.data(), theirs.data(), kMostBlocks), -1)
        << "data::Des against Nettle, enciphering, key " << hex(key);
    des_decrypt(&nettle, theirs.size(), theirs.data(), r.input.data());
    EXPECT_EQ(firstDifference(r.decrypted.data(), theirs.data(), kMostBlocks), -1)
        << "data::Des against Nettle, deciphering, key " << hex(key);
#endif
    return r;
}

// The first `blocks` blocks of the reference in both directions. Input and output sit at
// odd offsets of their buffers, as the deciphered blocks do in a data file's plaintext,
// or share one buffer.
void expectRuns(const Reference& r, std::size_t blocks, std::size_t batchSize, bool inPlace)
{
    const BitslicedDes des(r.key);
    for (const bool decrypt : {false, true}) {
        const Bytes& want = decrypt ? r.decrypted : r.encrypted;
        Bytes in(8 * blocks + 1);
        std::memcpy(in.data() + 1, r.input.data(), 8 * blocks);
        Bytes separate(8 * blocks + 3, 0xA5);
        unsigned char* out = inPlace ? in.data() + 1 : separate.data() + 3;
        if (decrypt)
            des.decrypt(in.data() + 1, out, blocks, batchSize);
        else
            des.encrypt(in.data() + 1, out, blocks, batchSize);
        ASSERT_EQ(firstDifference(out, want.data(), blocks), -1)
            << (decrypt ? "deciphering " : "enciphering ") << blocks << " blocks, batch "
            << batchSize << (inPlace ? ", in place" : "") << ", key " << hex(r.key);
        // Past the end is the sanitizer build's to catch: the buffers end where the blocks do.
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_EQ(separate[i], 0xA5) << "wrote before the output";
    }
}

// Every count of blocks from 0 to 2000 in every circuit: whole batches, the rest block
// by block or as one padded batch, and every switch between them.
TEST(BitslicedDes, every_size_up_to_2000_blocks_matches_single_blocks_and_nettle)
{
    std::mt19937_64 random(46031);
    const Reference r = makeReference(random(), random);
    for (std::size_t batchSize : BitslicedDes::batchSizes())
        for (std::size_t blocks = 0; blocks <= kMostBlocks; ++blocks)
            expectRuns(r, blocks, batchSize, false);
}

// Many keys, weak and semi-weak ones among them, at the sizes around the batch
// boundaries (and up to 30 blocks past the first two, where the rest switches from single
// blocks to a padded batch), in place.
TEST(BitslicedDes, keys_at_batch_boundaries_match_single_blocks_and_nettle)
{
    std::vector<std::uint64_t> keys = {
        0x0101010101010101, 0xFEFEFEFEFEFEFEFE, 0xE0E0E0E0F1F1F1F1, 0x1F1F1F1F0E0E0E0E,
        0x0000000000000000, 0xFFFFFFFFFFFFFFFF, 0x011F011F010E010E, 0x1F011F010E010E01,
        0x01E001E001F101F1, 0xE001E001F101F101, 0x01FE01FE01FE01FE, 0xFE01FE01FE01FE01,
        0x1FE01FE00EF10EF1, 0xE01FE01FF10EF10E, 0x1FFE1FFE0EFE0EFE, 0xFE1FFE1FFE0EFE0E,
        0xE0FEE0FEF1FEF1FE, 0xFEE0FEE0FEF1FEF1,
    };
    std::mt19937_64 random(815);
    for (int i = 0; i < 16; ++i)
        keys.push_back(random());

    for (std::uint64_t key : keys) {
        const Reference r = makeReference(key, random);
        for (std::size_t batchSize : BitslicedDes::batchSizes()) {
            for (std::size_t whole = 0; whole * batchSize <= kMostBlocks; ++whole) {
                for (int offset = -2; offset <= (whole < 2 ? 30 : 2); ++offset) {
                    const long blocks = static_cast<long>(whole * batchSize) + offset;
                    if (blocks >= 0 && blocks <= static_cast<long>(kMostBlocks))
                        expectRuns(r, static_cast<std::size_t>(blocks), batchSize, true);
                }
            }
        }
    }
}

// A size that is not a batch size falls back to data::Des block by block.
TEST(BitslicedDes, other_batch_sizes_run_block_by_block)
{
    std::mt19937_64 random(3);
    const Reference r = makeReference(0x0123456789ABCDEF, random);
    for (std::size_t batchSize : {std::size_t{0}, std::size_t{1}, std::size_t{100}})
        expectRuns(r, 700, batchSize, false);
}

}  // namespace
}  // namespace data
