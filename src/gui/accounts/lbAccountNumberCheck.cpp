/*
 * Turns away account numbers that lbIsPlainAccountNumber does not accept; a single number is put
 * into a list of one, so that typed and imported numbers get their message the same way.
 */
#include "gui/accounts/lbAccountNumberCheck.h"

#include "core/accounts/lbAccountList.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbDbPaths.h"
#include "gui/app/lbDialogs.h"

#include <wx/msgdlg.h>

const char* const lbRefusalTitle = "Kontonummer";

bool lbCheckAccountNumber(const wxString& number) {
    if (lbIsPlainAccountNumber(number))
        return true;
    wxArrayString numbers;
    numbers.Add(number);
    lbShowRefusedNumbers(numbers);
    return false;
}

void lbShowRefusedNumbers(const wxArrayString& numbers) {
    if (!numbers.empty())
        lbMessage(lbAccountNumberRefusal(numbers), lbRefusalTitle);
}
