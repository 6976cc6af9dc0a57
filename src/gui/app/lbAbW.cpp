#include "gui/app/lbAbW.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

lbAbW* lbAbOb = nullptr;

void lbAbW::copyCli(const wxString& text) {
    if (!wxTheClipboard->Open())
        return;
    // SetData takes ownership of the data object.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

bool lbAbW::pasteCli(wxString& text) {
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    return !text.empty();
}

bool lbAbW::pasteNr(wxString& text) {
    // The scratch text starts as "0", so an empty clipboard reads as zero.
    wxString scratch = "0";
    if (!pasteCli(scratch))
        return false;
    long first = 0;
    if (!wxString(scratch[0]).ToLong(&first, 10) || first <= 0)
        return false;
    text = scratch;
    return true;
}
