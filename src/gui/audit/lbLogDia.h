// The change log "Protokoll" of the open database, read only: one row per
// event (Nr, Zeit, Ereignis, Objekt, Alt, Neu, Programmversion), newest last.
#pragma once

#include <wx/dialog.h>

class lbRowList;

class lbLogDia : public wxDialog {
public:
    enum { ID_LIST = 962 };

    explicit lbLogDia(wxWindow* parent);
    lbRowList* list() const { return m_list; }

private:
    lbRowList* m_list;
};
