/*
 * Builds the HTML page of a statement as one string and writes it in a single replace. Fixed
 * string tables frame a table body whose rows come from the tree's displayRows(), and titles and
 * cell texts are escaped as they are added. Saving checks the file name, then finds the directory,
 * then builds and writes the page, and it stops at the first of these steps that reports a
 * failure.
 */
#include "core/statements/lbGHtm.h"

#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbStTree.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

lbGHtm* glHtmOb = nullptr;

namespace {

// Templates, each written entry by entry up to its empty end; an entry "T"
// stands for the page title.
const char* const stHth[] = {
    "<!DOCTYPE html >\n",
    "<html>\n<head>\n",
    "<meta charset=\"utf-8\" />\n<title>",
    "T",
    "</title>\n ",
    "<style>td {font-family:arial} td.r {text-align:right;color:navy}</style>\n</head>",
    "<body  bgcolor=\"#ffeecc\" >",
    ""};
const char* const stTbl[] = {"<col width=\"65%\"/>", "<col width=\"65px\"/>\n", "<col width=\"15px\"/>",
                             "<col width=\"80px\"/>\n", ""};
// The title cell spans 7 columns: 3 indentation columns from writeCol plus the 4 of stTbl, so the
// fixed number fits a depth of 3.
const char* const stLin[] = {"<tr><th colspan=\"7\">", "T", "</th></tr>\n", ""};
const char* const stEnd[] = {"</table>\n </html>\n", ""};

void writeLines(wxString& out, const char* const* table, const wxString& title) {
    // An empty entry ends the output, so no table may hold one in its middle. The "T" comparison
    // goes through std::string because comparing the pointers would not compare the text.
    for (int i = 0; table[i][0] != '\0'; ++i)
        out += std::string(table[i]) == "T" ? lbGHtm::escape(title) : wxString(table[i]);
}

void writeCol(wxString& out, int count) {
    out += "<table align=\"center\" style=\"width:90%\">\n";
    for (int i = 0; i < count; ++i)
        out += "<col width=\"14px\" />";
}

void writeTiv(wxString& out, int level) {
    out += "<tr>";
    if (level == 1)
        out += "<td></td>";
    else if (level >= 2)
        out += wxString::Format("<td colspan=\"%d\" ></td>", level);
}

// kind 0: right-aligned cell; 1 (or below): plain cell; 2 or more: a cell
// spanning that many columns.
void writeLText(wxString& out, const wxString& text, int kind) {
    if (kind == 0)
        out += "<td class=\"r\" >";
    else if (kind <= 1)
        out += "<td>";
    else
        out += wxString::Format("<td colspan=\"%d\" >", kind);
    out += lbGHtm::escape(text) + "</td>";
}

} // namespace

wxString lbGHtm::escape(const wxString& text) {
    return lbEscapeMarkup(text, lbEscapeForm::Html);
}

bool lbGHtm::getHtName(const wxString& fileName, wxString& path, bool archive) const {
    path.clear();
    const wxString dir = lbPaths().htmlDir(archive);
    if (dir.empty())
        return false;
    // A directory that cannot be made is reported by the page's write.
    lbFsMakeDirs(dir);
    path = dir + wxFileName::GetPathSeparator() + fileName;
    return true;
}

wxString lbGHtm::pageText(const lbStTree& tree, const wxString& title, int depth, int& rows) {
    wxString out;
    writeLines(out, stHth, title);
    writeCol(out, depth);
    writeLines(out, stTbl, title);
    writeLines(out, stLin, title);
    rows = 0;
    for (const lbStRow& row : tree.displayRows()) {
        writeTiv(out, row.level);
        // Indentation and text together fill depth + 1 columns, which keeps the amount columns
        // aligned. At depth 3 a level-1 row has 1 indentation column and a text cell of 3, a
        // level-2 row 2 and 2. A level beyond the depth still gets a text cell of one column.
        const int span = depth - row.level + 1;
        writeLText(out, row.cells[ST_TEXT], span < 1 ? 1 : span);
        for (int column = ST_DAVON; column < ST_COLUMNS; ++column)
            writeLText(out, row.cells[column], column == ST_SIGN ? 1 : 0);
        out += "</tr>\n";
        ++rows;
    }
    writeLines(out, stEnd, title);
    return out;
}

lbHtmSave lbGHtm::saveTList(const lbStTree& tree, const wxString& fileName, const wxString& title, int depth,
                            int& rows, wxString* writtenPath) const {
    rows = 0;
    wxString name = fileName;
    if (!lbBiDa::checkFileName(name, false))
        return lbHtmSave::BadName;
    wxString path;
    if (!getHtName(name, path, false))
        return lbHtmSave::NoDatabase;
    int written = 0;
    const wxString page = pageText(tree, title, depth, written);
    if (!lbReplaceFile(path, lbToUtf8(page), true))
        return lbHtmSave::WriteFailed;
    // Set only after the page is written; until then the count stays in the local variable, so
    // each failure return leaves rows at 0.
    rows = written;
    if (writtenPath)
        *writtenPath = path;
    return lbHtmSave::Written;
}

wxString lbGHtm::pageHead(const wxString& title) {
    wxString out;
    writeLines(out, stHth, title);
    return out;
}

wxString lbGHtm::pageEnd() {
    wxString out;
    writeLines(out, stEnd, wxString());
    return out;
}

wxString lbGHtm::proposeName(const wxString& title, int year, int month) {
    // A month outside 0 to 11, such as -1, is left out, so "GUV" and 2024 give "GUV_2024"; the
    // range test also guards the index into stMoNa.
    wxString name = title;
    if (month >= 0 && month < 12)
        name += "_" + wxString(stMoNa[month]);
    return name + wxString::Format("_%d", year);
}
