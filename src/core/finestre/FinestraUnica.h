#pragma once
// One window of a kind at a time (the settings and list windows opened for one point or one
// panel): `Istanza()` is the one open, nullptr when none; a window made in its place deletes the
// one before it first, and a window going away is no longer the one open. The window class
// derives from FinestraUnica<itself> after its widget base and lets it reach its constructor
// (`friend class core::FinestraUnica<...>`).
#include <utility>

namespace core {

template <class F> class FinestraUnica {
public:
    static F* Istanza() { return static_cast<F*>(istanza_); }

protected:
    FinestraUnica() = default;
    ~FinestraUnica() {
        if (istanza_ == this) istanza_ = nullptr;
    }
    FinestraUnica(const FinestraUnica&) = delete;
    FinestraUnica& operator=(const FinestraUnica&) = delete;

    // The open window deleted, then the new one made with `argomenti`; it is the one open.
    template <class... A> static F* Sostituisci(A&&... argomenti) {
        delete Istanza();
        F* f = new F(std::forward<A>(argomenti)...);
        istanza_ = f;
        return f;
    }

private:
    static inline FinestraUnica* istanza_ = nullptr;
};

} // namespace core
