/*
 * Builds the program's main window and routes what the operator does in it. The constructor makes
 * the menus, the tool bar and the link panels, then registers the window as the view that other
 * modules write titles, warnings and link icons to. Menu entries and most tool-bar buttons meet in
 * EseguiVoce, which picks the action by the entry's name; clicks on link icons arrive through
 * eventFilter. A window opened from here usually leaves the main window disabled until it closes.
 * The state and activation handlers keep the window maximized where the parameters ask for it and
 * give the input back to the window that holds it.
 */
#include "app/finestre/frmbase.h"

#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FinestreVisori.h"
#include "app/CicloPrincipale.h"
#include "app/ComandiShell.h"
#include "app/FinestreLinksShell.h"
#include "app/MappeShell.h"
#include "app/PerifericheShell.h"
#include "app/RicezioneStazione.h"
#include "app/ServiziOperatoriShell.h"
#include "app/StackFinestre.h"
#include "app/finestre/ArchivioShell.h"
#include "app/finestre/FrmConferma.h"
#include "app/finestre/FrmInfo.h"
#include "app/finestre/ImmaginiLink.h"
#include "app/finestre/LinguaFinestre.h"
#include "app/finestre/ProprietarioFinestre.h"
#include "app/finestre/frmMsg.h"
#include "archive/ServiziArchivio.h"
#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/finestre/Finestre.h"
#include "events/ServiziEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "links/Links.h"
#include "maps/GlobaliMappe.h"
#include "maps/ServiziMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/Simulazione.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "platform/DisegniSvg.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/Timer.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace app {

using namespace core;

frmbase* frmbase::istanza_ = nullptr;

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Tool bar: position, key, tool tip text, drawing (data/icone). The other positions carry no key.
struct PulsanteToolbar {
    int Posizione;
    const char* Chiave;
    int Tip;
    const char* Disegno;
};
// Positions missing from this table become separators in CreaToolbar, so the numbers here must
// stay between 1 and NumPulsanti and be unique. A button's position is also part of its name:
// position 13 is found as "Toolbar1:13".
constexpr PulsanteToolbar PulsantiToolbar[] = {
    {1, "a", 93, "barra-operatori.svg"}, {3, "b", 90, "barra-periferiche.svg"},
    {5, "d", 220, "barra-mappa.svg"},    {7, "e", 98, "barra-ricezione.svg"},
    {9, "f", 99, "barra-archivio.svg"},  {13, "t", 574, "barra-telecamere.svg"},
    {17, "h", 454, "barra-guida.svg"},   {19, "c", 100, "barra-password.svg"},
};

// A tool-bar drawing at the bar's size and at twice it, for screens that scale.
QIcon IconaPulsante(const char* disegno, int lato) {
    // With a side of 32 the icon holds a 32 and a 64 pixel drawing, and Qt picks the nearer one
    // for the screen's scale.
    QIcon icona;
    for (const int l : {lato, 2 * lato})
        icona.addPixmap(platform::PixmapDisegno(QString::fromLatin1(disegno), l));
    return icona;
}

// Dynamic properties that mark a label as a link icon: its 1-based index, and whether it is a leaf
// (terminal) or a node (receiver). eventFilter tells icons from panels by the presence of the
// index, so a new clickable icon needs both.
const char* const ProprietaIndice = "corvelIndice";
const char* const ProprietaFoglia = "corvelFoglia";

// Runs a handler step; nothing escapes a window handler.
template <class F> void Protetto(const QString& testoErrore, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        LogErrore(0, testoErrore + QStringLiteral(" ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        LogErrore(0, testoErrore);
    }
}

} // namespace

// The order matters: the widgets come first, then the registrations that hand them to other
// modules, then the texts, and the loading of the program last. With avvia false the window is
// complete, but nothing is loaded and the start timer stays idle.
frmbase::frmbase(bool avvia, QWidget* parent) : QMainWindow(parent) {
    istanza_ = this;
    setObjectName(QStringLiteral("frmbase"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The tool bar's tool tips also show while an event window or the login window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    proprietario_ = new ProprietarioFinestre(this);

    // CreaPannelli puts panelOra_ in its column, so CreaToolbar, which makes that panel, has to
    // run before it.
    CreaMenu();
    CreaToolbar();
    CreaPannelli();

    start_ = new platform::Timer(this);
    start_->SetHandler([this] { app::TimerStart(*start_); });
    // No interval is given here: the tick gets its period from ImpostaIntervalloTick, once the
    // window is known as the main view.
    tick_ = new platform::Timer(this);
    // On the lines' clock when it has the same period: one wake-up for both.
    tick_->SetCondiviso(true);
    tick_->SetHandler([] { TickPrincipale(); });

    // From here on other modules can call back into this window, so the menus, tool bar and panels
    // must already exist. What is installed in this block is taken back in the destructor; a new
    // installation needs its counterpart there.
    ImpostaVistaPrincipale(this);
    ImpostaBandaPrincipale(panelOra_); // no other window covers the menus, tool bar and warnings
    ImpostaBandaInferiore({panelTerminali_, pannelloSeriali_}); // nor the link states at the foot
    links::ImpostaVistaNodi(this);
    core::ImpostaVistaMessaggio(&VistaFrmMsg());
    InstallaArchivio(this);
    InstallaRicezione();
    InstallaOperatoriShell();
    InstallaFinestreLinks();
    InstallaPerifericheShell();
    InstallaComandiShell();
    InstallaMappeShell();
    actuators::InstallaVisoriTelecamere();
    // A function is registered rather than the pointer, so each lookup reads istanza_ afresh and
    // gets nullptr once the window is gone.
    RegistraFinestra(FinPrincipale,
                     std::function<QWidget*()>([] { return static_cast<QWidget*>(Istanza()); }));
    // Entries are created with empty captions; this call fills them, and sets the window title,
    // before anything is shown.
    RefreshTesti();

    if (avvia) {
        CaricaFrmbase();
        // ProgrammaTerminato is read after CaricaFrmbase, so a load that ends the program starts
        // neither the timer nor the reception window.
        if (!ProgrammaTerminato) start_->SetInterval(IntervalloStart);
        // Loaded hidden with the station: its open-zones timer runs whether it is shown or not.
        if (!ProgrammaTerminato) events::FrmRicezione::Istanza();
    }
}

// The instance and the views are cleared only where they still point to this window, so that one
// registered in the meantime is not cut off. The views go first, while the widgets they would
// write to still exist: Qt deletes the children after this body.
frmbase::~frmbase() {
    if (istanza_ == this) istanza_ = nullptr;
    if (vistaPrincipale() == this) ImpostaVistaPrincipale(nullptr);
    if (&links::vistaNodi() == this) links::ImpostaVistaNodi(nullptr);
    if (core::vistaMessaggio() == &VistaFrmMsg()) core::ImpostaVistaMessaggio(nullptr);
    TogliRicezione();
    TogliOperatoriShell();
    TogliFinestreLinks();
    TogliPerifericheShell();
    TogliComandiShell();
    TogliMappeShell();
    actuators::TogliVisoriTelecamere();
    TogliFinestra(FinPrincipale);
}

frmbase* frmbase::Istanza() {
    return istanza_;
}

// ---- menus ---------------------------------------------------------------------------------------

QAction* frmbase::NuovaVoce(QMenu* menu, const QString& nome, int testo, bool visibile) {
    QAction* a = menu ? menu->addAction(QString()) : menuBar()->addAction(QString());
    a->setObjectName(nome);
    a->setVisible(visibile);
    voci_.insert(nome, a);
    if (testo > 0) testiVoci_.insert(nome, testo);
    connect(a, &QAction::triggered, this, [this, nome] { EseguiVoce(nome); });
    return a;
}

// Registers the action that opens the submenu, so hiding that name through ImpostaVoceVisibile
// hides the whole submenu. Unlike an entry it is not connected to EseguiVoce.
QMenu* frmbase::NuovoMenu(QMenu* padre, const QString& nome, int testo, bool visibile) {
    QMenu* m = padre ? padre->addMenu(QString()) : menuBar()->addMenu(QString());
    m->setObjectName(nome);
    m->menuAction()->setObjectName(nome);
    m->menuAction()->setVisible(visibile);
    voci_.insert(nome, m->menuAction());
    if (testo > 0) testiVoci_.insert(nome, testo);
    return m;
}

// Entries made with false start hidden and can be shown later by name through ImpostaVoceVisibile.
// An entry that is to do something also needs its branch in EseguiVoce.
void frmbase::CreaMenu() {
    QMenu* impostazione = NuovoMenu(nullptr, "mnuImpostazione", 89);
    NuovaVoce(impostazione, "mnuImpostaPeriferiche", 90);
    QMenu* elPer = NuovoMenu(impostazione, "mnuElencoPeriferiche", 373);
    NuovaVoce(elPer, "mnuElPerCodice", 374);
    NuovaVoce(elPer, "mnuElPerAlfabetico", 375);
    QAction* sep2 = impostazione->addSeparator();
    sep2->setObjectName("separatore2");
    // Separators are entered by name as well, so they can be hidden like entries; they have no
    // text number and RefreshTesti passes over them.
    voci_.insert("separatore2", sep2);
    NuovaVoce(impostazione, "mnuImpostaOperatori", 93);
    QMenu* elOp = NuovoMenu(impostazione, "mnuElencoOperatori", 376);
    NuovaVoce(elOp, "mnuElOpCodice", 374);
    NuovaVoce(elOp, "mnuElOpAlfabetico", 375);
    QAction* sep3 = impostazione->addSeparator();
    sep3->setObjectName("separatore3");
    voci_.insert("separatore3", sep3);
    NuovaVoce(impostazione, "relaymnu", 363, false);
    NuovaVoce(impostazione, "VideoCameramnu", 574, false);
    NuovaVoce(impostazione, "VideoTapeMnu", 576, false);
    NuovaVoce(impostazione, "CmdShellmnu", 712, false);
    NuovaVoce(impostazione, "MacroMnu", 735, false);
    NuovoMenu(impostazione, "Mappamnu", 431, false);
    NuovaVoce(impostazione, "mnuMappe", 122);
    NuovaVoce(impostazione, "mnuEventi", 92);
    QMenu* icone = NuovoMenu(impostazione, "MnuIcone", 430);
    NuovaVoce(icone, "mnuImpostaSensori", 91);
    NuovaVoce(icone, "mnuMappaIcone", 446);
    NuovaVoce(icone, "mnurelayicone", 363);
    NuovaVoce(icone, "MnuDimensione", 447);
    NuovaVoce(impostazione, "mnuImpostaStampanti", 102);
    menuLingue_ = NuovoMenu(impostazione, "mnuImpostaVersione", 95);
    CreaMenuLingue(menuLingue_);
    QMenu* collegamenti = NuovoMenu(impostazione, "MnuCollegamenti", 461);
    NuovaVoce(collegamenti, "mnuTerminali", 117, false);
    NuovaVoce(collegamenti, "MnuCollegamento", 291);

    NuovaVoce(nullptr, "mnuricezione", 98);
    NuovaVoce(nullptr, "LedMnu", 787, false);
    NuovaVoce(nullptr, "mnuPannello", 455, false);
    QMenu* archivio = NuovoMenu(nullptr, "mnuArchivio", 99);
    NuovaVoce(archivio, "mnuVA", 786);
    NuovaVoce(archivio, "MnuRicerca", 274);
    NuovaVoce(archivio, "MnuVerbali", 566);
    NuovaVoce(archivio, "mnuArchAuto", 495);
    // Hidden and disabled at once: to make it usable takes both ImpostaVoceVisibile and
    // ImpostaVoceAbilitata.
    NuovaVoce(archivio, "mnuCancellaEventi", 275, false)->setEnabled(false);
    NuovaVoce(nullptr, "mnuPassword", 100, false);
    NuovaVoce(nullptr, "mnuhelp", 794, false);
    QMenu* debug = NuovoMenu(nullptr, "mnuDebug", 0, false);
    // Text number 0 keeps these out of testiVoci_, so a change of language does not touch them; a
    // name added here also needs its caption in captionFisse_.
    for (const char* voce :
         {"mnuDebugTCPIP", "mnuDebugZentar", "mnuDebugTarvesco", "mnuDebugRF", "mnuDebugVendrasol",
          "mnuDebugKVR", "mnuDebugNewKVR", "mnuDebugPLUX", "mnuDebugDiretto", "mnusimula"})
        NuovaVoce(debug, voce, 0);
    NuovaVoce(nullptr, "mnuinfo", 791);
    NuovaVoce(nullptr, "mnuUscita", 101);

    // The debug entries keep their fixed captions.
    captionFisse_ = {
        {"mnuDebug", QStringLiteral("Debug")},        {"mnuDebugTCPIP", QStringLiteral("TCP/IP")},
        {"mnuDebugZentar", QStringLiteral("Zentar")}, {"mnuDebugTarvesco", QStringLiteral("Tarvesco")},
        {"mnuDebugRF", QStringLiteral("RF")},         {"mnuDebugVendrasol", QStringLiteral("Vendrasol")},
        {"mnuDebugKVR", QStringLiteral("KVR")},       {"mnuDebugNewKVR", QStringLiteral("NewKVR")},
        {"mnuDebugPLUX", QStringLiteral("PLUX")},     {"mnuDebugDiretto", QStringLiteral("Diretto")},
        {"mnusimula", QStringLiteral("Simula")},
    };
}

QMenu* frmbase::MenuLingue() {
    return menuLingue_;
}

// Looks first among the registered entries, then among tool-bar positions, then in the language
// menu by object name. "Toolbar1:13" is cut after its nine leading characters and gives position
// 13; a number out of range or not readable gives nullptr without trying the language menu.
QAction* frmbase::Voce(const QString& nomeVoce) const {
    if (QAction* a = voci_.value(nomeVoce)) return a;
    if (nomeVoce.startsWith(QLatin1String("Toolbar1:"))) {
        bool ok = false;
        const int i = nomeVoce.mid(9).toInt(&ok);
        if (ok && i >= 1 && i <= NumPulsanti) return azioniPulsanti_[i];
        return nullptr;
    }
    if (menuLingue_)
        for (QAction* a : menuLingue_->actions())
            if (a->objectName() == nomeVoce) return a;
    return nullptr;
}

// An unknown name is passed over silently, so a misspelt one shows up only as an entry that does
// not change.
void frmbase::ImpostaVoceVisibile(const QString& nomeVoce, bool visibile) {
    if (QAction* a = Voce(nomeVoce)) a->setVisible(visibile);
}

void frmbase::ImpostaVoceAbilitata(const QString& nomeVoce, bool abilitata) {
    if (QAction* a = Voce(nomeVoce)) a->setEnabled(abilitata);
}

// Can be repeated at any time after the menus and tool bar exist: it rewrites captions from the
// stored text numbers and leaves visibility and enabled state alone.
void frmbase::RefreshTesti() {
    for (auto it = testiVoci_.cbegin(); it != testiVoci_.cend(); ++it)
        if (QAction* a = voci_.value(it.key())) a->setText(Testo(it.value()));
    for (auto it = captionFisse_.cbegin(); it != captionFisse_.cend(); ++it)
        if (QAction* a = voci_.value(it.key())) a->setText(it.value());
    for (const PulsanteToolbar& p : PulsantiToolbar)
        if (QAction* a = azioniPulsanti_[p.Posizione]) {
            a->setText(Testo(p.Tip));
            a->setToolTip(Testo(p.Tip));
        }
    AggiornaMenuLingue(menuLingue_);
    // The title joins text 86 and the description from links::GetDescrWks, so it is built again
    // with the texts.
    ImpostaTitolo(Testo(86) + QStringLiteral(" - ") + links::GetDescrWks());
}

// ---- tool bar and status panels ---------------------------------------------------------------------

void frmbase::CreaToolbar() {
    // The panel holds the tool bar on the left, then a stretch, then the warnings and the clock
    // text on the right. Colours are fixed in the palette, so black on grey does not depend on the
    // system's theme.
    panelOra_ = new QWidget(this);
    panelOra_->setObjectName("PanelOra");
    panelOra_->setAutoFillBackground(true);
    QPalette grigio = panelOra_->palette();
    grigio.setColor(QPalette::Window, QColor(192, 192, 192));
    grigio.setColor(QPalette::WindowText, Qt::black);
    panelOra_->setPalette(grigio);
    auto* riga = new QHBoxLayout(panelOra_);
    riga->setContentsMargins(2, 2, 8, 2);
    toolbar_ = new QToolBar(panelOra_);
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 1; i <= NumPulsanti; ++i) {
        // p stays null when no row of the table has this position, and the position then becomes a
        // separator. Either way an action is stored, so azioniPulsanti_ has no gaps from 1 to
        // NumPulsanti.
        const PulsanteToolbar* p = nullptr;
        for (const PulsanteToolbar& q : PulsantiToolbar)
            if (q.Posizione == i) p = &q;
        QAction* a = nullptr;
        if (p) {
            a = toolbar_->addAction(IconaPulsante(p->Disegno, toolbar_->iconSize().width()), Testo(p->Tip));
            a->setToolTip(Testo(p->Tip));
            const QString chiave = QString::fromLatin1(p->Chiave);
            // The lambda carries its own copy of the key; ClickPulsante gets the key, not the
            // position, so buttons can be moved in the table without touching the handler.
            a->setData(chiave);
            connect(a, &QAction::triggered, this, [this, chiave] { ClickPulsante(chiave); });
        } else {
            a = toolbar_->addSeparator(); // a position without a key: a click does nothing
        }
        a->setObjectName(QStringLiteral("Toolbar1:%1").arg(i));
        azioniPulsanti_[i] = a;
    }
    // Hiding the action also hides its button. The action stays in azioniPulsanti_ and can be
    // shown by its "Toolbar1:n" name.
    azioniPulsanti_[13]->setVisible(false); // cameras: shown by AvvioTelecamere
    azioniPulsanti_[14]->setVisible(false);
    azioniPulsanti_[19]->setVisible(false); // password: shown by ControllaChiave
    riga->addWidget(toolbar_);
    riga->addStretch(1);
    avvisi_ = new QLabel(panelOra_);
    avvisi_->setObjectName("PanelAvvisi");
    avvisi_->setAutoFillBackground(true);
    QPalette rosso = avvisi_->palette();
    rosso.setColor(QPalette::Window, QColor(192, 0, 0));
    rosso.setColor(QPalette::WindowText, Qt::white);
    avvisi_->setPalette(rosso);
    QFont grassetto = avvisi_->font();
    grassetto.setBold(true);
    avvisi_->setFont(grassetto);
    avvisi_->setContentsMargins(6, 2, 6, 2);
    avvisi_->setFocusPolicy(Qt::NoFocus);
    avvisi_->setWordWrap(true); // several warnings never push the window wider than the screen
    avvisi_->hide();
    riga->addWidget(avvisi_);
    testoOra_ = new QLabel(panelOra_);
    testoOra_->setObjectName("PanelOraTesto");
    riga->addWidget(testoOra_);
}

// Stacks, from top to bottom, the tool-bar panel, a black stretch, the terminal panel and the node
// panel. The terminal panel starts hidden and takes no room until a node with leaves is clicked.
void frmbase::CreaPannelli() {
    auto* centro = new QWidget(this);
    centro->setObjectName("Sfondo");
    QPalette nero = centro->palette(); // the menu bar keeps the system colours
    nero.setColor(QPalette::Window, Qt::black);
    centro->setPalette(nero);
    centro->setAutoFillBackground(true);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(panelOra_);
    colonna->addStretch(1);

    // Both foot panels are watched by eventFilter, which needs them to hide the icon label and,
    // for the node panel, to close the terminal panel.
    const auto pannello = [this](const char* nome) {
        auto* p = new QWidget(this);
        p->setObjectName(nome);
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        pal.setColor(QPalette::WindowText, Qt::black);
        p->setPalette(pal);
        p->setMinimumHeight(44);
        p->installEventFilter(this);
        return p;
    };
    // Makes a hidden 32 by 32 icon and ties it to the click handling through the two properties
    // and the event filter. Pixmaps of another size are scaled to the label.
    const auto icona = [this](QWidget* padre, const QString& nome, int indice, bool foglia) {
        auto* l = new QLabel(padre);
        l->setObjectName(nome);
        l->setFixedSize(32, 32);
        l->setScaledContents(true);
        l->setProperty(ProprietaIndice, indice);
        l->setProperty(ProprietaFoglia, foglia);
        l->setAttribute(Qt::WA_Hover);
        l->installEventFilter(this);
        l->hide(); // the link runtime shows the icons of the nodes it makes
        return l;
    };

    panelTerminali_ = pannello("PanelTerminali");
    auto* rigaT = new QHBoxLayout(panelTerminali_);
    rigaT->setContentsMargins(6, 4, 6, 4);
    // Terminal icons are a fixed set from 1 to NumIcone; the nodes' icons below can grow. Index 0
    // of the arrays is not filled here, and ImgTerminale and LblTerminale refuse it.
    for (int j = 1; j <= NumIcone; ++j) {
        imgTerminale_[j] = icona(panelTerminali_, QStringLiteral("ImgTerminale(%1)").arg(j), j, true);
        lblTerminale_[j] = new QLabel(QString::number(j), panelTerminali_);
        lblTerminale_[j]->setObjectName(QStringLiteral("LblTerminale(%1)").arg(j));
        lblTerminale_[j]->hide();
        rigaT->addWidget(imgTerminale_[j]);
        rigaT->addWidget(lblTerminale_[j]);
    }
    rigaT->addStretch(1);
    panelTerminali_->hide();
    colonna->addWidget(panelTerminali_);

    pannelloSeriali_ = pannello("PannelloSeriali");
    auto* rigaS = new QHBoxLayout(pannelloSeriali_);
    rigaS->setContentsMargins(6, 4, 6, 4);
    iconeNodi_ = new QWidget(pannelloSeriali_);
    iconeNodi_->setObjectName("IconeNodi");
    auto* griglia = new QGridLayout(iconeNodi_);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(4);
    // Kept as a member so that CreaIconeNodi can add icons after the window is built. It captures
    // the icon maker by copy and the grid by pointer, as both local names are gone by then.
    nuovaIconaNodo_ = [this, icona, griglia](int i) {
        imgRicevitore_.append(icona(iconeNodi_, QStringLiteral("ImgRicevitore(%1)").arg(i), i, false));
        auto* lbl = new QLabel(QString::number(i), iconeNodi_);
        lbl->setObjectName(QStringLiteral("LblRicevitore(%1)").arg(i));
        lbl->hide();
        lblRicevitore_.append(lbl);
        // Each node takes two grid columns, the icon and then its number. Node 1 is at row 0,
        // columns 0 and 1; node IconeNodiPerRiga + 1 starts row 1 at column 0.
        const int riga = (i - 1) / IconeNodiPerRiga, colonna = 2 * ((i - 1) % IconeNodiPerRiga);
        griglia->addWidget(imgRicevitore_.last(), riga, colonna);
        griglia->addWidget(lbl, riga, colonna + 1);
    };
    CreaIconeNodi(NumIcone);
    rigaS->addWidget(iconeNodi_);
    rigaS->addStretch(1);
    perifericaSelezionata_ = new QLabel(pannelloSeriali_);
    perifericaSelezionata_->setObjectName("PerifericaSelezionata");
    rigaS->addWidget(perifericaSelezionata_);
    colonna->addWidget(pannelloSeriali_);

    // In no layout: it floats over the panels and is placed by MouseSuIcona. As the last child
    // made in centro it lies above the panels added before it.
    lblRic_ = new QLabel(centro);
    lblRic_->setObjectName("LblRic");
    lblRic_->setAutoFillBackground(true);
    QPalette giallo = lblRic_->palette();
    giallo.setColor(QPalette::Window, QColor(255, 255, 225));
    giallo.setColor(QPalette::WindowText, Qt::black);
    lblRic_->setPalette(giallo);
    lblRic_->hide();

    setCentralWidget(centro);
}

// The position may be a separator: its widget is no QToolButton, the cast fails and the result is
// nullptr, as for a position out of range.
QToolButton* frmbase::Pulsante(int posizione) const {
    if (posizione < 1 || posizione > NumPulsanti || !azioniPulsanti_[posizione]) return nullptr;
    return qobject_cast<QToolButton*>(toolbar_->widgetForAction(azioniPulsanti_[posizione]));
}

// The list's size is the next free index, so icon i always lands in slot i. With 9 slots and fino
// 11 it adds 9, 10 and 11; with a lower fino it does nothing, and icons are not removed.
void frmbase::CreaIconeNodi(int fino) {
    while (imgRicevitore_.size() <= fino)
        nuovaIconaNodo_(static_cast<int>(imgRicevitore_.size()));
}
// Returns nullptr for 0, negative numbers and nodes without an icon yet, so callers test the
// result instead of checking the index themselves.
QLabel* frmbase::ImgRicevitore(int i) const {
    return i >= 1 && i < imgRicevitore_.size() ? imgRicevitore_[i] : nullptr;
}
QLabel* frmbase::LblRicevitore(int i) const {
    return i >= 1 && i < lblRicevitore_.size() ? lblRicevitore_[i] : nullptr;
}
QLabel* frmbase::ImgTerminale(int j) const {
    return j >= 1 && j <= NumIcone ? imgTerminale_[j] : nullptr;
}
QLabel* frmbase::LblTerminale(int j) const {
    return j >= 1 && j <= NumIcone ? lblTerminale_[j] : nullptr;
}

// ---- VistaPrincipale ---------------------------------------------------------------------------------

void frmbase::ImpostaTitolo(const QString& titolo) {
    setWindowTitle(titolo);
}
void frmbase::AbilitaFinestra(bool abilitata) {
    setEnabled(abilitata);
}
void frmbase::DaiFuoco() {
    activateWindow();
    raise();
}
void frmbase::SalvaGeometria() {
    SalvaGeometriaPrincipale(this);
}
// The tick's period is decided by the caller; the constructor only prepared the timer and its
// handler.
void frmbase::ImpostaIntervalloTick(int ms) {
    tick_->SetInterval(ms);
}
void frmbase::RefreshVersione() {
    AggiornaLingua();
}
void frmbase::MostraAvvisi(const QString& testo) {
    // A label only: the operator's window keeps the focus and an open menu stays open.
    avvisi_->setText(testo);
    avvisi_->setToolTip(testo);
    // An empty text hides the label; otherwise the tool tip repeats the whole warning.
    avvisi_->setVisible(!testo.isEmpty());
}
void frmbase::ImpostaTestoOra(const QString& testo) {
    testoOra_->setText(testo);
}
void frmbase::MostraNodo(int nodo) {
    static_assert(NumIcone == links::NumIconeTerminali, "the main window's terminal icons");
    // Node numbers start at 1. Missing icons are made before the lookup, so a node beyond the
    // first NumIcone gets its icon here, together with those of the numbers before it.
    if (nodo < 1) return;
    CreaIconeNodi(nodo);
    if (QLabel* img = ImgRicevitore(nodo)) img->show();
    if (QLabel* lbl = LblRicevitore(nodo)) lbl->show();
}
// Does not create icons: for a node that has none the picture is dropped, so MostraNodo has to
// come first for nodes beyond the initial set.
void frmbase::ImpostaIconaNodo(int nodo, int icona) {
    if (QLabel* img = ImgRicevitore(nodo)) img->setPixmap(ImmagineLink(icona));
}
void frmbase::ImpostaIconaTerminale(int foglia, int icona) {
    if (QLabel* img = ImgTerminale(foglia)) img->setPixmap(ImmagineLink(icona));
}

// ---- handlers ------------------------------------------------------------------------------------------

namespace {
// A window of the menus that takes the input from the main window until it closes; a window
// that is not there yet leaves the main window as it was.
void Disabilitando(frmbase* principale, bool mostrata) {
    if (mostrata) principale->setEnabled(false);
}
} // namespace

// The single dispatch for menu entries, also used by the tool bar. It does not look at whether the
// entry is visible or enabled, so a button works even where its entry is hidden. The name doubles
// as the text of a logged error; a name without a branch does nothing.
void frmbase::EseguiVoce(const QString& nome) {
    Protetto(nome, [&] {
        if (nome == "mnuImpostaPeriferiche") {
            Disabilitando(this, panels::MostraFrmLPeriferiche());
        } else if (nome == "mnuElPerCodice" || nome == "mnuElPerAlfabetico") {
            // The global is set before the window opens and is shared with the operators' list
            // below, so each entry sets it anew and no old order carries over.
            ElencoAlfabetico = nome == "mnuElPerAlfabetico";
            Disabilitando(this, panels::MostraFrmElPeriferiche(ElencoAlfabetico));
        } else if (nome == "mnuImpostaOperatori") {
            Disabilitando(this, operators::MostraFrmLOperatori());
        } else if (nome == "mnuElOpCodice" || nome == "mnuElOpAlfabetico") {
            ElencoAlfabetico = nome == "mnuElOpAlfabetico";
            Disabilitando(this, operators::MostraFrmElOperatori(ElencoAlfabetico));
        } else if (nome == "relaymnu") {
            Disabilitando(this, actuators::MostraFrmLRelay());
        } else if (nome == "VideoCameramnu") {
            Disabilitando(this, actuators::MostraFrmLVideoCamera());
        } else if (nome == "VideoTapeMnu") {
            Disabilitando(this, actuators::MostraFrmLVideoTape());
        } else if (nome == "CmdShellmnu") {
            Disabilitando(this, actuators::MostraFrmLCmdShell());
        } else if (nome == "MacroMnu") {
            Disabilitando(this, commands::MostraFrmLMacro());
        } else if (nome == "mnuMappe") {
            Disabilitando(this, maps::MostraFrmLMappe());
        } else if (nome == "mnuEventi") {
            Disabilitando(this, events::MostraFrmEventi());
        } else if (nome == "mnuImpostaSensori") {
            Disabilitando(this, panels::MostraFrmTipiSensori());
        } else if (nome == "mnuMappaIcone") {
            // The inner guard logs under its own text; the outer one then sees a normal return.
            Protetto("MappaIcone", [this] { Disabilitando(this, maps::MostraIconeMappa()); });
        } else if (nome == "mnurelayicone") {
            Protetto("mnurelayicone", [this] { Disabilitando(this, maps::MostraFrIconeRelay()); });
        } else if (nome == "MnuDimensione") {
            Disabilitando(this, maps::MostraIconeDimensione());
        } else if (nome == "mnuImpostaStampanti") {
            Protetto("MnuStampanti", [] {
                platform::Stampa::Istanza().ImpostaStampanti(operators::OperatoreCorrente.Accessi[6] != 0);
            });
        } else if (nome == "mnuTerminali") {
            Disabilitando(this, links::MostraFrmTerminali());
        } else if (nome == "MnuCollegamento") {
            Disabilitando(this, links::MostraFrmcollega());
        } else if (nome == "mnuricezione") {
            // The reception window does not disable the main window. It is marked visible and
            // pushed on the stack of active windows first, so that RiattivaFinestraTop already
            // finds it there.
            if (events::MostraFrmRicezione()) {
                RicezioneVisibile = true;
                PushFinestraAttiva(FinRicezione, -1);
                RiattivaFinestraTop();
            }
        } else if (nome == "LedMnu") {
            actuators::MostraFrmPannelloRelay();
        } else if (nome == "mnuVA") {
            // Like the reception window this list joins the stack and leaves the main window
            // enabled; it is pushed only if it was really shown.
            if (archive::MostraFrmListaVA()) PushFinestraAttiva(FinListaVA, -1);
        } else if (nome == "MnuRicerca") {
            Disabilitando(this, archive::MostraFrmArchivio());
        } else if (nome == "MnuVerbali") {
            Disabilitando(this, archive::MostraFrmVerbale());
        } else if (nome == "mnuArchAuto") {
            Disabilitando(this, archive::MostraArchAuto());
        } else if (nome == "mnuCancellaEventi") {
            FrmConferma::Mostra(3, Testo(11), QString(), this);
        } else if (nome == "mnuPassword") {
            // ChiaveCorrente is already 0 when the logout and the new check run; the check comes
            // last so that it sees no operator's key left over.
            operators::ChiaveCorrente = 0;
            operators::LogoutOperatore();
            operators::ControllaChiave();
        } else if (nome == "mnuhelp") {
            MostraHelp();
        } else if (nome == "mnusimula") {
            // Sits in the debug menu but its name lacks the "mnuDebug" prefix, so it needs a
            // branch of its own; the other debug entries share the one below.
            panelcomm::AvviaSimulazione();
        } else if (nome.startsWith(QLatin1String("mnuDebug"))) {
            EseguiVoceDebug(nome);
        } else if (nome == "mnuinfo") {
            FrmInfo::Mostra();
        } else if (nome == "mnuUscita") {
            FrmConferma::Mostra(7, Testo(10), QString(), this);
        }
        // mnuPannello does nothing
    });
}

// Buttons with a matching menu entry go through EseguiVoce, so both ways behave alike and errors
// are logged under the entry's name. Keys are compared in lower case; an unknown key does nothing.
void frmbase::ClickPulsante(const QString& chiave) {
    const QString k = chiave.toLower();
    Protetto(QStringLiteral("Toolbar1"), [&] {
        if (k == "a")
            EseguiVoce("mnuImpostaOperatori");
        else if (k == "b")
            EseguiVoce("mnuImpostaPeriferiche");
        else if (k == "d") {
            // With maps disabled the click is simply ignored.
            if (MappeAbilitate) maps::MostraMappa(maps::IdxMainMappaLocale, 0);
        } else if (k == "e")
            EseguiVoce("mnuricezione");
        else if (k == "f")
            EseguiVoce("MnuRicerca");
        else if (k == "t")
            actuators::MostraFrmPannelloTelecamere();
        else if (k == "h")
            MostraHelp();
        else if (k == "c")
            EseguiVoce("mnuPassword");
    });
}

// Opens the window that suits the node's link type, or unfolds its leaves in the terminal panel.
// The main window is disabled before the choice, so no second click gets in while a window is
// being opened, and enabled again at the end if none took the input.
void frmbase::ClickRicevitore(int i) {
    Protetto(QStringLiteral("ImgRicevitore_Click"), [&] {
        NodoCorrente = i;
        setEnabled(false);
        // The leaves of the node clicked before are cleared first; otherwise a node with 2 leaves,
        // clicked after one with 5, would still show icons 3 to 5.
        panelTerminali_->hide();
        for (int j = 1; j <= NumIcone; ++j) {
            imgTerminale_[j]->hide();
            lblTerminale_[j]->hide();
        }
        // These defaults stand for an index outside NodiLinks, so FinestraDelNodo is still asked,
        // with an unknown type and no leaves.
        links::TipoLink tipo = links::TipoLink::Sconosciuto;
        int foglie = 0;
        if (i >= 1 && i < links::NodiLinks.size()) {
            tipo = links::NodiLinks[i].Tipo;
            foglie = links::NodiLinks[i].NumFoglie;
        }
        bool aperta = false; // a window took the input: it enables the main window when it closes
        switch (FinestraDelNodo(tipo, foglie)) {
        case FinestraNodo::ConnSER:
            aperta = links::MostraFrmConnSER();
            break;
        case FinestraNodo::ConnTCP:
            aperta = links::MostraFrmConnTCP();
            break;
        case FinestraNodo::ConnSRVTRM:
            aperta = links::MostraFrmConnSRVTRM();
            break;
        case FinestraNodo::ConnSRVTRMFoglia:
            // This case skips the terminal panel, so the leaf that a click there would have chosen
            // is set here, before the window opens.
            FogliaCorrente = 1;
            aperta = links::MostraFrmConnSRVTRM();
            break;
        case FinestraNodo::PannelloFoglie:
            panelTerminali_->show();
            // A node may have more leaves than there are icons; those beyond NumIcone get none in
            // this panel.
            for (int j = 1; j <= std::min(foglie, NumIcone); ++j) {
                imgTerminale_[j]->show();
                lblTerminale_[j]->show();
            }
            links::UpdateImgRicevitore(i);
            break;
        case FinestraNodo::Nessuna:
            break;
        case FinestraNodo::ConnGEN:
            aperta = links::MostraFrmConnGEN();
            break;
        }
        // Also covers the leaf panel and the case without a window, where aperta stays false and
        // the operator goes on in the main window.
        if (!aperta) setEnabled(true);
    });
    // Outside the guarded step, so the label goes away even when the step failed.
    lblRic_->hide();
}

// ClickRicevitore set NodoCorrente when it unfolded this panel, so only the leaf is added here. It
// must be set before the window is shown, and the main window is enabled again when none opened.
void frmbase::ClickTerminale(int j) {
    lblRic_->hide();
    Protetto(QStringLiteral("ImgTerminale_Click"), [&] {
        FogliaCorrente = j;
        setEnabled(false);
        if (!links::MostraFrmConnSRVTRM()) setEnabled(true);
    });
}

void frmbase::MouseSuIcona(bool terminale, int indice) {
    Protetto(QStringLiteral("MostraEtichetta"), [&] {
        QLabel* icona = terminale ? ImgTerminale(indice) : ImgRicevitore(indice);
        QWidget* pannello = terminale ? panelTerminali_ : pannelloSeriali_;
        if (!icona) return;
        // The icon's place is taken relative to its panel and the panel's y is added, as the label
        // lives in the central widget. An icon at (6, 4) in a panel at y 700 gives top 704 and
        // left 6.
        const QPoint dove = icona->mapTo(pannello, QPoint());
        maps::MostraEtichetta(lblRic_, indice, pannello->y() + dove.y(), dove.x(), icona->width(),
                              terminale ? 15 : 14);
    });
}

void frmbase::MouseSuPannello() {
    lblRic_->hide();
}

// A click on the free part of the node panel folds the leaves away again.
void frmbase::ClickPannello() {
    panelTerminali_->hide();
}

// Receives the events of the link icons and of the two foot panels. Only a press on an icon is
// consumed; other events are acted on where needed and still reach their widget.
bool frmbase::eventFilter(QObject* o, QEvent* e) {
    const QVariant indice = o->property(ProprietaIndice);
    if (indice.isValid()) {
        const bool foglia = o->property(ProprietaFoglia).toBool();
        if (e->type() == QEvent::MouseButtonPress) {
            if (foglia)
                ClickTerminale(indice.toInt());
            else
                ClickRicevitore(indice.toInt());
            // Consumed on purpose: passed on, the press would travel from the label to the node
            // panel, where ClickPannello would hide the terminal panel that ClickRicevitore has
            // just shown.
            return true;
        }
        if (e->type() == QEvent::Enter) MouseSuIcona(foglia, indice.toInt());
    } else if (o == pannelloSeriali_ || o == panelTerminali_) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) MouseSuPannello();
        if (e->type() == QEvent::MouseButtonPress && o == pannelloSeriali_) ClickPannello();
    }
    return QMainWindow::eventFilter(o, e);
}

void frmbase::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (!isVisible() || isMinimized()) return;
    // With Parametri[22] at 0 the window is held maximized: a resize that leaves it in another
    // state is answered by maximizing again. Hidden and minimized windows are left alone, so
    // minimizing still works.
    if (Parametri[22] == 0) {
        if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void frmbase::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        auto* se = static_cast<QWindowStateChangeEvent*>(e);
        // True only on the step into the maximized state. Normal to maximized counts; coming back
        // from minimized to maximized does not, because the old state already carried the
        // maximized flag.
        const bool diventataMassima = isMaximized() && !(se->oldState() & Qt::WindowMaximized);
        if (Parametri[22] == 0) {
            // A minimized window is spared here, as in resizeEvent, and so is one not yet shown.
            if (!isMaximized() && !isMinimized() && isVisible()) setWindowState(Qt::WindowMaximized);
        } else if (diventataMassima) {
            // The counterpart of the double click, which calls MinimizzaFinestre: maximizing the
            // main window calls RipristinaFinestre.
            RipristinaFinestre();
        }
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (!attivata_)
            attivata_ = true; // the first activation only marks it
        else if (isEnabled() || !proprietario_->DaiInputTrattenenti())
            // While a window holds the input (a click on the disabled main window activates it
            // all the same), that window takes it back and the main window stays disabled.
            RiattivaFinestraTop();
    }
}

void frmbase::mouseDoubleClickEvent(QMouseEvent* e) {
    QMainWindow::mouseDoubleClickEvent(e);
    // Needs exactly 1, while the handlers above only tell 0 from the rest: with any other value a
    // double click does nothing more than Qt's own handling.
    if (Parametri[22] == 1) MinimizzaFinestre();
}

} // namespace app
