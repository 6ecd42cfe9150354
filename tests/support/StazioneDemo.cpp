/*
 * Builds a demo station in the test's folder, reads back the supervisor password written there and
 * starts the backdrop and main window on it. The station folder and the scripted dialogs are set
 * before Carica() runs, and TearDown takes the dialogs away only after the backdrop is gone.
 */
#include "support/StazioneDemo.h"

#include "core/GlobaliCore.h"
#include "operators/SessioneOperatore.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "tools/ProgrammiStazione.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace testsupport {

namespace {

QString Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

void StazioneDemo::SetUp() {
    if (testtools::ProgrammaDemo().isEmpty()) GTEST_SKIP() << "corvel-demo is built with the tests";
    stazione = dir.Path();
    ASSERT_EQ(testtools::EseguiDemo(stazione).Codice, 0);
    // Drops the five characters of "0001 ": a line "0001 abc" gives "abc".
    for (const QString& riga : Leggi(stazione + "operatori-demo.txt").split('\n'))
        if (riga.startsWith("0001 ")) password = riga.mid(5).trimmed();
    ASSERT_FALSE(password.isEmpty());
    core::PathBase = stazione;
    platform::ImpostaDialoghi(&dialoghi);
    bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    ASSERT_NE(principale(), nullptr);
}

void StazioneDemo::TearDown() {
    // Deleting one window may delete another in the list; its QPointer is then null, and deleting
    // null does nothing.
    QList<QPointer<QWidget>> finestre;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (bianco && w != bianco.get() && w != principale() && w->parent() == nullptr) finestre << w;
    for (const QPointer<QWidget>& w : finestre)
        delete w.data();
    bianco.reset();
    platform::ImpostaDialoghi(nullptr);
}

void StazioneDemo::Accedi() {
    // Fired by hand, so the test does not wait for the timer.
    principale()->TimerStart().Fire();
    ASSERT_EQ(operators::VerificaLogin("0001", password), operators::EsitoLogin::Accettato);
    QApplication::processEvents();
}

} // namespace testsupport
