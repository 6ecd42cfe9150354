// One window of a kind at a time: a new one takes the place of the open one only after that one
// is gone, and a window going that is not the open one leaves the open one in place.
#include "core/finestre/FinestraUnica.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QStringList diario;

class Prova : public QWidget, public core::FinestraUnica<Prova> {
    friend class core::FinestraUnica<Prova>;

public:
    static Prova* Apri(int numero) { return Sostituisci(numero); }
    static Prova* Altra(int numero) { return new Prova(numero); } // made without taking the place
    ~Prova() override { diario << QStringLiteral("gone %1").arg(numero_); }
    int Numero() const { return numero_; }

private:
    explicit Prova(int numero) : numero_(numero) {
        diario << QStringLiteral("made %1, open %2").arg(numero).arg(Istanza() ? Istanza()->numero_ : 0);
    }
    int numero_;
};

TEST(FinestraUnica, ANewWindowIsMadeAfterTheOpenOneIsGoneAndAGoneWindowIsNoLongerOpen) {
    diario.clear();
    EXPECT_EQ(Prova::Istanza(), nullptr);
    QPointer<Prova> prima = Prova::Apri(1);
    ASSERT_FALSE(prima.isNull());
    EXPECT_EQ(Prova::Istanza(), prima.data());

    Prova* seconda = Prova::Apri(2);
    EXPECT_TRUE(prima.isNull()) << "the window before is deleted";
    EXPECT_EQ(Prova::Istanza(), seconda);
    EXPECT_EQ(diario, QStringList({"made 1, open 0", "gone 1", "made 2, open 0"}))
        << "the old window goes before the new one is made";

    delete Prova::Altra(3);
    EXPECT_EQ(Prova::Istanza(), seconda) << "a window that is not the open one leaves it open";

    delete seconda;
    EXPECT_EQ(Prova::Istanza(), nullptr);
}

} // namespace
