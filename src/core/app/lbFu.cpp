/*
 * Holds the static objects behind the global registry pointers; lbF, lbDt and lbBoHL stay null
 * until lbInitRegistry has run, which also hooks the audit trail into posting.
 */
#include "core/app/lbFu.h"

#include "core/audit/lbAudit.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"

namespace {
lbFu g_registry;
lbDtab g_months;
} // namespace

lbFu* lbF = nullptr;
lbDtab* lbDt = nullptr;
const lbColumn* lbBoHL = nullptr;

void lbInitRegistry() {
    lbF = &g_registry;
    lbDt = &g_months;
    g_months.moNa = stMoNa;
    lbBoHL = stKoBo;
    // Every posting of this process carries its audit trail.
    lbAuditInstall();
}

wxString lbDatabasePath() {
    // A null pointer at either step, before start-up or with no store set, counts as no open
    // database.
    return lbF && lbF->file ? lbF->file->getDB() : wxString();
}

lbDbPaths lbPaths() {
    return lbDbPaths(lbDatabasePath());
}

int lbFu::scanString(const wxString& text, wxUniChar separator, int from, int to) {
    return lbFile::scanString(text, separator, from, to);
}

wxString lbFu::lbHeute() {
    return lbTodayText();
}

wxString lbDtab::month(int index) const {
    if (index < 0 || index > 11)
        return wxString();
    return moNa[index];
}
