#pragma once
// The generator of every id in the system: the 64-bit Mersenne Twister MT19937-64, bit for
// bit (a seed gives the same sequence as std::mt19937_64). All members are static: there is
// one generator per process.
//
// Every draw takes the process-wide recursive mutex registered as "PROGRESS_DATA_MUTEX"
// (NamedMutex::ProgressData), which background tasks also take around their progress data;
// a thread that holds it may draw without blocking itself. Tempering runs after the release.
#include <cstdint>
#include <mutex>

namespace Quorvant {

class RandomGen {
public:
    static constexpr uint64_t DefaultSeed = 5489;

    // Seeds the state exactly as MT19937-64 does. Programs call it once at start-up with
    // MixedSeed(). A draw before any Initialize seeds with DefaultSeed.
    static void Initialize(uint64_t seed);
    // Called by the programs at exit. The mutex belongs to the process and stays, and so does
    // the state: later draws go on, still guarded.
    static void UnInitialize();

    // A seed from the time of day mixed with std::random_device, so that two programs started
    // in the same second draw different ids.
    static uint64_t MixedSeed();

    // The next output shifted right by one: a non-negative int64 id.
    static uint64_t genrand64_int63();
    // [0, 1]: (x >> 11) / (2^53 - 1).
    static double genrand64_real1();
    // [0, 1): (x >> 11) * 2^-53.
    static double genrand64_real2();
    // (0, 1): ((x >> 12) + 0.5) * 2^-52.
    static double genrand64_real3();

    // The conversions of the three real draws from one raw 64-bit output.
    static double Real1FromBits(uint64_t x);
    static double Real2FromBits(uint64_t x);
    static double Real3FromBits(uint64_t x);

    // The mutex every draw takes.
    static std::recursive_timed_mutex& Mutex();

private:
    friend struct RandomGenProbe; // tests read the raw outputs
    static uint64_t genrand64_int64();
};

} // namespace Quorvant
