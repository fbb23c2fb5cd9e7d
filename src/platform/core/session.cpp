/*
 * Creates the run's shared memory, attaches to an inherited one and guards it with a lock that
 * works across processes. Create sizes, maps and initialises a memory file; a child finds the
 * descriptor number in its environment and checks the mapping before using it. All later use goes
 * through Access, which holds the mutex for its lifetime and gives it up only while WaitFor
 * sleeps.
 */
#include "platform/core/session.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <string_view>

namespace orvex::platform {
namespace {

// Must run once, before another process can attach: it clears everything, the lock included.
// Fields not set below start at zero.
void InitialiseState(detail::SharedState& state) {
    std::memset(&state, 0, sizeof state);
    state.magic = detail::kSharedMagic;
    state.version = detail::kSharedVersion;

    pthread_mutexattr_t mutexAttributes;
    pthread_mutexattr_init(&mutexAttributes);
    // Each process locks through its own mapping, which a mutex or condition with default
    // attributes does not support.
    pthread_mutexattr_setpshared(&mutexAttributes, PTHREAD_PROCESS_SHARED);
    // A child killed while it holds the lock must not freeze the whole run.
    pthread_mutexattr_setrobust(&mutexAttributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&state.lock, &mutexAttributes);
    pthread_mutexattr_destroy(&mutexAttributes);

    pthread_condattr_t conditionAttributes;
    pthread_condattr_init(&conditionAttributes);
    pthread_condattr_setpshared(&conditionAttributes, PTHREAD_PROCESS_SHARED);
    // WaitFor computes its deadline on this same clock, so setting the wall clock does not stretch
    // or cut a wait.
    pthread_condattr_setclock(&conditionAttributes, CLOCK_MONOTONIC);
    pthread_cond_init(&state.changed, &conditionAttributes);
    pthread_condattr_destroy(&conditionAttributes);

    state.ownerPid = static_cast<std::int32_t>(getpid());
    state.text.rows = 25;
    state.text.attribute = 0x07;
    state.text.cursorVisible = 1;
    state.text.window = {0, 0, detail::kTextColumns - 1, 24};
    for (auto& cell : state.text.cells)
        cell = {' ', 0x07};
    state.mouse.present = 1;
    state.mouse.buttonCount = 3;
    state.mouse.showCount = -1;
    // 80 columns and 25 rows of 8 units each give 0 to 639 and 0 to 199.
    state.mouse.maxX = 639;
    state.mouse.maxY = 199;
}

// Leaves the descriptor open on failure; the callers close it.
detail::SharedState* Map(int fd) {
    void* memory = mmap(nullptr, sizeof(detail::SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<detail::SharedState*>(memory);
}

}  // namespace

Session::Session(int fd, detail::SharedState* state, bool owner) : fd_(fd), state_(state), owner_(owner) {}

Session::~Session() {
    munmap(state_, sizeof(detail::SharedState));
    close(fd_);
}

std::unique_ptr<Session> Session::Create() {
    // No close-on-exec: children inherit the descriptor and find it through the environment.
    int fd = memfd_create("orvex-session", 0);
    if (fd < 0)
        throw std::runtime_error(std::string("cannot create the shared screen: ") + std::strerror(errno));
    // A new memory file is empty, and touching a mapping beyond its end would raise SIGBUS.
    // AttachInherited also compares this size.
    if (ftruncate(fd, static_cast<off_t>(sizeof(detail::SharedState))) != 0) {
        close(fd);
        throw std::runtime_error("cannot size the shared screen");
    }
    detail::SharedState* state = Map(fd);
    if (state == nullptr) {
        close(fd);
        throw std::runtime_error("cannot map the shared screen");
    }
    InitialiseState(*state);
    return std::unique_ptr<Session>(new Session(fd, state, true));
}

std::unique_ptr<Session> Session::AttachInherited() {
    const char* value = std::getenv(kSessionVariable);
    if (value == nullptr) return nullptr;
    std::string_view text(value);
    int fd = -1;
    // The whole value must be a number: "12x" stops early and is refused, as is an empty value.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (error != std::errc{} || end != text.data() + text.size() || fd < 0) return nullptr;
    struct stat info {};
    // The number could name some unrelated file, so its size is checked before it is mapped.
    if (fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) != sizeof(detail::SharedState)) {
        return nullptr;
    }
    // The session owns a duplicate numbered 3 or above, so its destructor leaves the inherited
    // descriptor open.
    int own = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (own < 0) return nullptr;
    detail::SharedState* state = Map(own);
    if (state == nullptr || state->magic != detail::kSharedMagic ||
        state->version != detail::kSharedVersion) {
        if (state != nullptr) munmap(state, sizeof(detail::SharedState));
        close(own);
        return nullptr;
    }
    return std::unique_ptr<Session>(new Session(own, state, false));
}

std::string Session::EnvironmentEntry() const {
    return std::string(kSessionVariable) + "=" + std::to_string(fd_);
}

// EOWNERDEAD means the lock is held but its last holder died. Unless marked consistent, the mutex
// would become unusable at the next unlock. A thread must not take a second Access while it holds
// one.
Session::Access::Access(Session& session) : state_(session.state_) {
    if (pthread_mutex_lock(&state_->lock) == EOWNERDEAD) pthread_mutex_consistent(&state_->lock);
}

Session::Access::~Access() {
    pthread_mutex_unlock(&state_->lock);
}

void Session::Access::Notify() const {
    pthread_cond_broadcast(&state_->changed);
}

// May also return without a notification or timeout and does not say which occurred, so callers
// must check their condition again.
void Session::Access::WaitFor(std::chrono::milliseconds timeout) const {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count();
    deadline.tv_sec += static_cast<time_t>(nanos / 1'000'000'000);
    deadline.tv_nsec += static_cast<long>(nanos % 1'000'000'000);
    // Waiting 2500 ms from a nanosecond part of 700,000,000 sums to 1,200,000,000, which becomes
    // one more second and 200,000,000; a larger value would be refused as invalid.
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1'000'000'000;
    }
    if (pthread_cond_timedwait(&state_->changed, &state_->lock, &deadline) == EOWNERDEAD) {
        pthread_mutex_consistent(&state_->lock);
    }
}

}  // namespace orvex::platform
