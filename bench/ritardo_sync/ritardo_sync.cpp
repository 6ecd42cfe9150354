// A slow disk for the benchmarks: loaded with LD_PRELOAD, every fsync and fdatasync of the process
// waits CORVEL_RITARDO_SYNC_MS milliseconds (0 or unset: none) before it syncs, as on a spinning
// disk, an SD card or a network share.
//
//   LD_PRELOAD=build/bench/libcorvel_ritardo_sync.so CORVEL_RITARDO_SYNC_MS=30 build/bench/bench_...
#include <cstdlib>
#include <ctime>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

long RitardoMs() {
    static const long ms = [] {
        const char* v = std::getenv("CORVEL_RITARDO_SYNC_MS");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    return ms;
}

void Attendi() {
    const long ms = RitardoMs();
    if (ms <= 0) return;
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

} // namespace

extern "C" {

int fsync(int fd) {
    Attendi();
    return int(syscall(SYS_fsync, fd));
}

int fdatasync(int fd) {
    Attendi();
    return int(syscall(SYS_fdatasync, fd));
}

} // extern "C"
