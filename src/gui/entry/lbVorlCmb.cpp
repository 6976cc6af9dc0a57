/*
 * Offers the stored template names, preselecting the first because a wxChoice starts with none.
 */
#include "gui/entry/lbVorlCmb.h"

#include "core/entry/lbVorlF.h"

lbVorlCmb::lbVorlCmb(wxWindow* parent, wxWindowID id)
    : wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, lbVorlF::readNames()) {
    if (GetCount() > 0)
        SetSelection(0);
}
