#include "core/posting/lbBiPost.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbFile.h"

lbBiPostResult lbPostBiLines(const wxArrayString& lines, const wxString& stamp, int year) {
    lbBiPostResult result;
    result.lineResults.assign(lines.size(), 0);
    if (!lbF || !lbF->ini || !lbF->file || lbF->file->getDB().empty())
        return result;
    lbIni& ini = *lbF->ini;

    wxArrayString posted = lines;
    const int n = ini.updateBiLi(posted, stamp, year, &result.lineResults);
    if (n <= 0) {
        result.failedPath = ini.failedPath();
        return result;
    }
    wxString path;
    if (!lbJournalSaveBiLines(posted, stamp, &path)) {
        // Without their journal lines the lines are not booked: take the
        // ledger lines and the account list back as well.
        ini.takeBackLastPosting();
        for (int& code : result.lineResults)
            if (code > 0)
                code = lbPostWriteError;
        result.failedPath = path;
        return result;
    }
    ini.keepLastPosting();
    result.posted = n;
    return result;
}
