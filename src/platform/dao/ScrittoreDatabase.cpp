#include "platform/dao/ScrittoreDatabase.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::dao {

namespace {

class Scrittore {
public:
    ~Scrittore() { Ferma(); }

    quint64 Affida(std::function<void()> compito, int gruppo) {
        std::unique_lock<std::mutex> lock(mu_);
        if (!thread_.joinable()) {
            fermare_ = false;
            thread_ = std::thread([this] { Giro(); });
        }
        coda_.push_back({std::move(compito), gruppo});
        const quint64 n = ++affidati_;
        lock.unlock();
        cv_.notify_all();
        return n;
    }

    bool ProssimoDelGruppo(int gruppo) {
        const std::lock_guard<std::mutex> lock(mu_);
        return !coda_.empty() && coda_.front().second == gruppo;
    }

    quint64 Affidati() {
        const std::lock_guard<std::mutex> lock(mu_);
        return affidati_;
    }

    bool Svolto(quint64 n) {
        const std::lock_guard<std::mutex> lock(mu_);
        return svolti_ >= n;
    }

    void Attendi(quint64 n) {
        std::unique_lock<std::mutex> lock(mu_);
        if (Qui()) return; // a task never waits for the tasks behind it
        if (n == 0) n = affidati_;
        cv_.wait(lock, [&] { return svolti_ >= n; });
    }

    void Ferma() {
        std::unique_lock<std::mutex> lock(mu_);
        if (!thread_.joinable() || Qui()) return; // a task never waits for its own thread
        fermare_ = true;
        lock.unlock();
        cv_.notify_all();
        thread_.join(); // the thread ends once its queue is empty
    }

    bool Qui() const { return std::this_thread::get_id() == id_; }

    void AllaFine(std::function<void()> f) {
        const std::lock_guard<std::mutex> lock(mu_);
        allaFine_.push_back(std::move(f));
    }

private:
    void Giro() {
        id_ = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(mu_);
        for (;;) {
            cv_.wait(lock, [&] { return fermare_ || !coda_.empty(); });
            if (coda_.empty()) {
                // stopping, and nothing left: what the tasks keep open is closed on this thread
                const std::vector<std::function<void()>> fine = allaFine_;
                lock.unlock();
                for (const auto& f : fine) {
                    try {
                        f();
                    } catch (...) {
                    }
                }
                lock.lock();
                if (coda_.empty()) break;
                continue;
            }
            std::function<void()> compito = std::move(coda_.front().first);
            coda_.pop_front();
            lock.unlock();
            try {
                compito();
            } catch (...) {
                // A task reports through its own record; an exception must not end the thread.
            }
            compito = nullptr; // what it holds goes on this thread
            lock.lock();
            ++svolti_;
            cv_.notify_all();
        }
        id_ = std::thread::id();
    }

    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::pair<std::function<void()>, int>> coda_;
    std::vector<std::function<void()>> allaFine_;
    quint64 affidati_ = 0;
    quint64 svolti_ = 0;
    bool fermare_ = false;
    std::thread thread_;
    std::atomic<std::thread::id> id_{};
};

// Never destroyed: the end of the run stops it in order (FermaScrittore), and a handler that runs at
// exit() after the destructors of what was made after it (the lost display's) still finds it.
Scrittore& scrittore() {
    static Scrittore* s = new Scrittore;
    return *s;
}

} // namespace

quint64 AffidaScrittore(std::function<void()> compito, int gruppo) {
    return scrittore().Affida(std::move(compito), gruppo);
}

bool ProssimoDelGruppo(int gruppo) {
    return scrittore().ProssimoDelGruppo(gruppo);
}

quint64 AffidatiScrittore() {
    return scrittore().Affidati();
}

bool SvoltoScrittore(quint64 n) {
    return scrittore().Svolto(n);
}

void AttendiScrittore(quint64 n) {
    scrittore().Attendi(n);
}

void FermaScrittore() {
    scrittore().Ferma();
}

void AllaFineDelloScrittore(std::function<void()> f) {
    scrittore().AllaFine(std::move(f));
}

} // namespace platform::dao
