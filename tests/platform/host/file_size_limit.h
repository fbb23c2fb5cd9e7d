// A disk that fills, for tests of saving: while a FileSizeLimit lives, no file of this process grows
// beyond the limit, and a write past it fails instead of ending the process.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace orvex::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous_);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct sigaction previous_ {};
    rlimit saved_{};
};

// What `save` gives when no file may grow beyond `bytes`.
template <typename Save>
auto WithFileSizeLimit(rlim_t bytes, Save save) {
    const FileSizeLimit limit(bytes);
    return save();
}

}  // namespace orvex::test
