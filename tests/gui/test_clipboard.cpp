// The clipboard object against the real X clipboard of the test display.
#include "gui/app/lbAbW.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Empties the clipboard (no owner, so no text on offer) and lets the event
// loop deliver the pending selection events.
void clearClipboard() {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    wxTheApp->Yield(true);
}

// What the clipboard offers as text, read directly through the toolkit.
bool clipboardText(wxString& out) {
    bool got = false;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            got = wxTheClipboard->GetData(data);
            out = data.GetText();
        }
        wxTheClipboard->Close();
    }
    return got;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { clearClipboard(); }
    void TearDown() override { clearClipboard(); }
    lbAbW ab;
};

TEST_F(ClipboardTest, CopyThenPasteRoundTrip) {
    for (const wxString& text :
         {wxString("119,00"), wxString::FromUTF8("Bürobedarf für März"), wxString("zwei\nZeilen")}) {
        SCOPED_TRACE(text.utf8_string());
        ab.copyCli(text);
        wxString seen;
        ASSERT_TRUE(clipboardText(seen));
        EXPECT_EQ(seen, text);
        wxString got = "vorher";
        EXPECT_TRUE(ab.pasteCli(got));
        EXPECT_EQ(got, text);
    }
}

TEST_F(ClipboardTest, CopyingEmptyTextEmptiesTheClipboardText) {
    ab.copyCli("etwas");
    ab.copyCli("");
    wxString seen = "x";
    if (clipboardText(seen)) {
        EXPECT_EQ(seen, "");
    }
    // The caller's text is replaced by the empty clipboard text.
    wxString got = "vorher";
    EXPECT_FALSE(ab.pasteCli(got));
    EXPECT_EQ(got, "");
}

TEST_F(ClipboardTest, PasteFromAnEmptyClipboardKeepsTheCallersText) {
    wxString probe;
    ASSERT_FALSE(clipboardText(probe)) << "the clipboard still offers text: " << probe;

    wxString empty;
    EXPECT_FALSE(ab.pasteCli(empty));
    EXPECT_EQ(empty, "");

    // A text the caller put in before counts when the clipboard holds none.
    wxString kept = "bleibt";
    EXPECT_TRUE(ab.pasteCli(kept));
    EXPECT_EQ(kept, "bleibt");

    wxString nr = "12,00";
    EXPECT_FALSE(ab.pasteNr(nr));
    EXPECT_EQ(nr, "12,00");
}

TEST_F(ClipboardTest, PasteNrTakesOnlyTextsBeginningWithOneToNine) {
    struct Case {
        const char* clip;
        bool accepted;
    };
    const Case cases[] = {
        {"7", true},  {"119,00", true}, {"9", true},      {"1 Euro", true}, {"0,75", false},
        {"0", false}, {"-5", false},    {"Miete", false}, {" 5", false},    {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        ab.copyCli(c.clip);
        wxString text = "vorher";
        EXPECT_EQ(ab.pasteNr(text), c.accepted);
        EXPECT_EQ(text, c.accepted ? wxString(c.clip) : wxString("vorher"));
    }
}

} // namespace
