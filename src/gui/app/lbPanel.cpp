/*
 * Fills the frame with the notebook of work windows. The constructor first creates the global
 * service objects, then reads which optional windows are wanted, and finally adds the pages in
 * their tab order. The destructor releases two of the service objects again.
 */
#include "gui/app/lbPanel.h"

#include "core/accounts/lbKCOb.h"
#include "core/balances/lbSalFu.h"
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbBuConf.h"
#include "gui/accounts/lbConWin.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/assets/lbAbscWin.h"
#include "gui/balances/lbBesWin.h"
#include "gui/balances/lbEBKWin.h"
#include "gui/balances/lbGewWin.h"
#include "gui/entry/lbFaWin.h"
#include "gui/ledger/lbBuWin.h"
#include "gui/posting/lbJourWin.h"
#include "gui/statements/lbBiWin.h"
#include "gui/statements/lbGVAWin.h"

#include <wx/sizer.h>

namespace {
// The service objects live for the whole run; the panel only creates them
// once (a second panel, as in tests, reuses them).
template <typename T> void createOnce(T*& global) {
    // The parameter is a reference to the pointer, so the assignment reaches the global itself.
    if (!global)
        global = new T();
}
} // namespace

lbPanel::lbPanel(lbFrame* frame)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_frame(frame) {
    // Created before the work windows, so that their constructors can already use these objects.
    createOnce(lbKO);
    createOnce(lbSF);
    createOnce(glBiDa);
    createOnce(glBiCalOb);
    createOnce(oBiFi);
    createOnce(glHtmOb);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(2);

    wxArrayString values;
    m_frame->checkWins(values);
    // An option missing from the list counts as shown: with two values, shown(2) to shown(4) are
    // all true.
    auto shown = [&](size_t i) { return i >= values.size() || lbIsWindowShown(values[i]); };

    m_notebook = new lbNotebook(this);
    lbNotebook* nb = m_notebook;
    nb->AddClWin(WK_ENTRY, new lbFaWin(nb, WK_ENTRY), "Eintrag", true);
    nb->AddClWin(WK_JOURNAL, new lbJourWin(nb, WK_JOURNAL), "Journal", false);
    nb->AddClWin(WK_ACCOUNTS, new lbConWin(nb, WK_ACCOUNTS), "Konten", false);
    nb->AddClWin(WK_LEDGER, new lbBuWin(nb, WK_LEDGER), "Hauptbuch", false);
    // A window switched off is not built at all, so getNWin returns nullptr for its kind and later
    // tabs move up. Look windows up by kind, not by page position.
    if (shown(0))
        nb->AddClWin(WK_STOCK_BALANCES, new lbBesWin(nb, WK_STOCK_BALANCES), "Bestand", false);
    if (shown(1))
        nb->AddClWin(WK_PL_BALANCES, new lbGewWin(nb, WK_PL_BALANCES), "Gewinn/Verlust", false);
    if (shown(2))
        nb->AddClWin(WK_PL_STATEMENT, new lbGVAWin(nb, WK_PL_STATEMENT), "GuV", false);
    if (shown(3))
        nb->AddClWin(WK_BALANCE_SHEET, new lbBiWin(nb, WK_BALANCE_SHEET), "Bilanz", false);
    if (shown(4))
        nb->AddClWin(WK_EBK, new lbEBKWin(nb, WK_EBK), "EBK", false);
    nb->AddClWin(WK_DEPRECIATION, new lbAbscWin(nb, WK_DEPRECIATION), "Abschreibungen", false);

    box->Add(nb, 1, wxEXPAND);
    SetSizer(box);
}

lbPanel::~lbPanel() {
    // The pointers are reset so that createOnce builds new objects for a later panel. The child
    // windows are destroyed only after this body, so their destructors must not rely on either
    // object.
    delete lbKO;
    lbKO = nullptr;
    delete lbSF;
    lbSF = nullptr;
}
