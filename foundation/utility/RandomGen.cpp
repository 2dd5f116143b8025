/*
 * Produces random numbers with the 64-bit Mersenne Twister. One state vector serves the whole
 * process under Mutex(), so all callers draw from a single sequence. genrand64_int64 takes the
 * next word, renewing the vector when it is used up, and the other draws convert its result.
 * Initialize fixes the sequence; without it the first draw seeds with DefaultSeed. MixedSeed only
 * computes a seed and leaves the state alone.
 */
#include "utility/RandomGen.h"

#include "utility/NamedMutex.h"

#include <chrono>
#include <ctime>
#include <random>
#include <unistd.h>

namespace Quorvant {

namespace {

constexpr int NN = 312;
constexpr int MM = 156;
constexpr uint64_t MATRIX_A = 0xB5026F5AA96619E9ULL;
constexpr uint64_t UPPER_MASK = 0xFFFFFFFF80000000ULL; // the upper 33 bits
constexpr uint64_t LOWER_MASK = 0x7FFFFFFFULL;         // the lower 31 bits
constexpr uint64_t SEED_MULTIPLIER = 6364136223846793005ULL;

// The state; guarded by RandomGen::Mutex(). Position NN + 1 means never seeded, NN means
// the vector must be regenerated before the next draw.
uint64_t g_mt[NN];
int g_mti = NN + 1;

void Seed(uint64_t seed)
{
    g_mt[0] = seed;
    for (int i = 1; i < NN; ++i)
        g_mt[i] = SEED_MULTIPLIER * (g_mt[i - 1] ^ (g_mt[i - 1] >> 62)) + static_cast<uint64_t>(i);
    // Forces a regeneration before the next draw, so the seed words themselves are never handed
    // out.
    g_mti = NN;
}

void Regenerate()
{
    // In ascending order, so that the words from MM on use the words already renewed.
    for (int i = 0; i < NN; ++i) {
        // The index wraps: for i = 311 the low bits come from word 0, already renewed in this
        // pass.
        const uint64_t x = (g_mt[i] & UPPER_MASK) | (g_mt[(i + 1) % NN] & LOWER_MASK);
        g_mt[i] = g_mt[(i + MM) % NN] ^ (x >> 1) ^ ((x & 1ULL) ? MATRIX_A : 0ULL);
    }
    g_mti = 0;
}

// Works on a copy; the vector keeps the untempered word, which the next regeneration needs.
uint64_t Temper(uint64_t x)
{
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= (x >> 43);
    return x;
}

uint64_t SplitMix(uint64_t z)
{
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

std::recursive_timed_mutex& RandomGen::Mutex()
{
    // The mutex is recursive, so a thread can hold it over several draws to keep them together.
    static std::recursive_timed_mutex& mutex = NamedMutex::Get(NamedMutex::ProgressData);
    return mutex;
}

void RandomGen::Initialize(uint64_t seed)
{
    std::lock_guard<std::recursive_timed_mutex> lock(Mutex());
    Seed(seed);
}

void RandomGen::UnInitialize()
{
}

uint64_t RandomGen::MixedSeed()
{
    uint64_t device = 0;
    try {
        std::random_device rd;
        device = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (const std::exception&) {
        // No entropy source: the monotonic clock and the process id still tell programs apart.
    }
    const uint64_t seconds = static_cast<uint64_t>(std::time(nullptr));
    const uint64_t nanos = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t pid = static_cast<uint64_t>(getpid());
    // SplitMix is one-to-one, so a change in any single source always changes the seed.
    return SplitMix(seconds ^ SplitMix(device ^ SplitMix(nanos ^ (pid << 40))));
}

uint64_t RandomGen::genrand64_int64()
{
    uint64_t x;
    {
        std::lock_guard<std::recursive_timed_mutex> lock(Mutex());
        if (g_mti >= NN) {
            if (g_mti == NN + 1)
                Seed(DefaultSeed);
            Regenerate();
        }
        x = g_mt[g_mti++];
    }
    return Temper(x);
}

uint64_t RandomGen::genrand64_int63()
{
    return genrand64_int64() >> 1;
}

double RandomGen::Real1FromBits(uint64_t x)
{
    // Keeps 53 bits, as many as a double holds exactly. The divisor is 2^53 - 1, so the largest
    // value gives 1.0.
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740991.0);
}

double RandomGen::Real2FromBits(uint64_t x)
{
    // With 2^53 as the divisor the largest result is 1 - 2^-53, so 1.0 is never reached.
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);
}

double RandomGen::Real3FromBits(uint64_t x)
{
    // The added half keeps both ends out: the results run from 2^-53 to 1 - 2^-53.
    return (static_cast<double>(x >> 12) + 0.5) * (1.0 / 4503599627370496.0);
}

double RandomGen::genrand64_real1()
{
    return Real1FromBits(genrand64_int64());
}

double RandomGen::genrand64_real2()
{
    return Real2FromBits(genrand64_int64());
}

double RandomGen::genrand64_real3()
{
    return Real3FromBits(genrand64_int64());
}

} // namespace Quorvant
