/*
 * Hands out the installed view or a do-nothing base object, so callers need no null test.
 */
#include "links/VistaFinestreLinks.h"

namespace links {

namespace {
VistaFinestreLinks* installata = nullptr;
} // namespace

VistaFinestreLinks& vistaFinestreLinks() {
    static VistaFinestreLinks assente;
    return installata ? *installata : assente;
}

void ImpostaVistaFinestreLinks(VistaFinestreLinks* v) {
    installata = v;
}

} // namespace links
