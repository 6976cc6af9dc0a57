/*
 * Edits one booking record directly in the caller's exchange list, with booking line i at element
 * i + 1 because the name comes first. The only state of its own is the index of the current line.
 * select, add and saveCurrent write the typed fields back before anything else, and fields without
 * an account number leave the stored line as it was. After a change to the list from outside,
 * prepare must run so that the index fits again.
 */
#include "core/entry/lbTemplateEditor.h"

#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbVorlF.h"
#include "core/store/lbText.h"

#include <algorithm>
#include <utility>

// Only a reference is kept, so the list must outlive the editor.
lbTemplateEditor::lbTemplateEditor(wxArrayString& exchange) : m_ex(exchange) {
    prepare();
}

bool lbTemplateEditor::lineOfFields(const wxArrayString& fields, wxString& line) {
    wxArrayString clean;
    for (int i = 0; i < LF_COUNT; ++i) {
        wxString f = i < static_cast<int>(fields.size()) ? lbCleanField(fields[i]) : wxString();
        clean.Add(f.Trim(true));
    }
    // Tested after cleaning, so a number made of blanks does not count; line is then left
    // unchanged.
    if (clean[LF_DEBIT_NR].empty() && clean[LF_CREDIT_NR].empty())
        return false;
    line.clear();
    for (const wxString& f : clean)
        line += f + '\t';
    return true;
}

wxArrayString lbTemplateEditor::fieldsOfLine(const wxString& line) {
    wxArrayString fields = lbVorlF::splitLine(line);
    // Pads a short line with empty fields and cuts surplus ones.
    fields.resize(LF_COUNT);
    return fields;
}

int lbTemplateEditor::lineCount() const {
    return m_ex.empty() ? 0 : static_cast<int>(m_ex.size()) - 1;
}

wxString lbTemplateEditor::name() const {
    return m_ex.empty() ? wxString() : m_ex[0];
}

wxArrayString lbTemplateEditor::lineFields(int i) const {
    return fieldsOfLine(i >= 0 && i < lineCount() ? m_ex[i + 1] : wxString());
}

void lbTemplateEditor::prepare() {
    m_current = lineCount() > 0 ? 0 : -1;
}

bool lbTemplateEditor::store(int i, const wxString& name, const wxArrayString& fields) {
    if (m_ex.empty())
        m_ex.Add(wxString());
    // The name is taken over even when the fields make no line and the result is false.
    m_ex[0] = lbVorlF::cleanName(name);
    wxString line;
    if (i < 0 || !lineOfFields(fields, line))
        return false;
    const size_t at = static_cast<size_t>(i) + 1;
    if (at < m_ex.size())
        m_ex[at] = line;
    else
        m_ex.Add(line);
    return true;
}

void lbTemplateEditor::start(const wxString& name, const wxArrayString& fields) {
    m_ex.clear();
    m_ex.Add(lbVorlF::cleanName(name));
    wxString line;
    if (lineOfFields(fields, line))
        m_ex.Add(line);
    prepare();
}

void lbTemplateEditor::saveCurrent(const wxString& name, const wxArrayString& fields) {
    if (m_current < 0)
        start(name, fields);
    else
        store(m_current, name, fields);
}

void lbTemplateEditor::select(int i, const wxString& name, const wxArrayString& fields) {
    if (i < 0 || i >= lineCount())
        return;
    // store replaces or appends but never removes, so the index checked above stays valid.
    if (m_current >= 0)
        store(m_current, name, fields);
    m_current = i;
}

bool lbTemplateEditor::add(const wxString& name, const wxArrayString& fields) {
    if (lineCount() == 0) {
        start(name, fields);
        return false;
    }
    if (m_current < 0)
        m_current = 0;
    store(m_current, name, fields);
    // Copied into its own string first, since Add may move the array's elements while growing.
    const wxString copy = m_ex[m_current + 1];
    m_ex.Add(copy);
    m_current = lineCount() - 1;
    return true;
}

bool lbTemplateEditor::remove(int i) {
    if (i < 0 || i >= lineCount())
        return false;
    m_ex.RemoveAt(i + 1);
    const int left = lineCount();
    m_current = left == 0 ? -1 : std::min(i, left - 1);
    return true;
}

bool lbTemplateEditor::move(int delta) {
    const int to = m_current + delta;
    // The test of m_current is needed as well: from -1, a step of +1 would give the valid-looking
    // target 0.
    if (m_current < 0 || to < 0 || to >= lineCount())
        return false;
    std::swap(m_ex[m_current + 1], m_ex[to + 1]);
    m_current = to;
    return true;
}

bool lbTemplateEditor::load(const wxString& templateName) {
    wxArrayString loaded;
    // Read into a separate list, so a failed load cannot damage the record being edited.
    if (lbVorlF::readSatz(loaded, templateName) <= 0)
        return false;
    m_ex = loaded;
    prepare();
    return true;
}
