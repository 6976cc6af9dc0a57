/*
 * Takes an e-invoice from its file to a saved record. lbLoadEInvoice reads and reviews it, asks
 * the audit chain whether the same bytes were booked before and settles a voucher name;
 * lbFillInvoice copies the result into an lbInvoice. lbSaveWithVouchers later puts the bytes into
 * "Belege", corrects the record's lines when the name changed and only then calls lbSaveRecord,
 * taking its new copies back when the save fails. A voucher is recognised by the SHA-256 of its
 * bytes, never by its file name.
 */
#include "core/exchange/lbEInvoiceBooking.h"

#include "core/app/lbFu.h"
#include "core/audit/lbChain.h"
#include "core/store/lbBuConf.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbSha256.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>

namespace {

// A part of a file name: letters and digits of ASCII (umlauts spelled out),
// "-", and "_" for any other run of characters; at most `length`
// characters, no "_" at its ends.
wxString namePart(const wxString& text, size_t length) {
    // "Müller & Söhne" gives "Mueller_Soehne": the blank, "&" and blank add one "_" between them.
    // Unusable characters at the start add nothing, so a text without usable characters gives an
    // empty part and the caller needs a fallback.
    wxString out;
    for (const wxUniChar ch : text) {
        const wxUniChar::value_type c = ch.GetValue();
        const wchar_t* spelled = nullptr;
        switch (c) {
        case 0xE4:
            spelled = L"ae";
            break;
        case 0xF6:
            spelled = L"oe";
            break;
        case 0xFC:
            spelled = L"ue";
            break;
        case 0xC4:
            spelled = L"Ae";
            break;
        case 0xD6:
            spelled = L"Oe";
            break;
        case 0xDC:
            spelled = L"Ue";
            break;
        case 0xDF:
            spelled = L"ss";
            break;
        default:
            break;
        }
        if (spelled)
            out += spelled;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')
            out += ch;
        else if (!out.empty() && !out.EndsWith("_"))
            out += '_';
        if (out.length() >= length)
            break;
    }
    // A spelled umlaut adds two characters at once and can pass the limit by one: 39 characters
    // and "ae" make 41, cut here to 40.
    out.Truncate(std::min(out.length(), length));
    while (out.EndsWith("_"))
        out.RemoveLast();
    return out;
}

wxString voucherDir(const wxString& db) {
    return lbDbPaths(db).below("Belege");
}

// name with "_n" before its extension.
wxString numbered(const wxString& name, int n) {
    // The first try keeps the name; n = 2 turns "a.pdf" into "a_2.pdf". The split is made at the
    // last ".", so name needs an extension, as lbVoucherName gives it.
    if (n <= 1)
        return name;
    const wxString ext = name.AfterLast('.');
    const wxString base = name.BeforeLast('.');
    return base + wxString::Format("_%d.", n) + ext;
}

} // namespace

wxString lbVoucherName(const lbEInvoiceData& data, bool pdf) {
    // "dd.mm.yyyy" -> "yyyy-mm-dd", so that the names sort by date.
    const wxString& d = data.issueDate;
    // "05.03.2024" becomes "2024-03-05"; a text of any other length is replaced by the word
    // "Datum".
    const wxString date =
        d.length() == 10 ? d.Mid(6, 4) + "-" + d.Mid(3, 2) + "-" + d.Left(2) : wxString("Datum");
    wxString seller = namePart(data.sellerName, 40);
    if (seller.empty())
        seller = "Lieferant";
    wxString number = namePart(data.number, 40);
    if (number.empty())
        number = "Rechnung";
    return date + "_" + seller + "_" + number + (pdf ? ".pdf" : ".xml");
}

wxString lbFindVoucher(const wxString& db, const std::string& bytes) {
    const wxString dir = voucherDir(db);
    if (dir.empty() || !wxFileName::DirExists(dir))
        return wxString();
    wxDir listing(dir);
    if (!listing.IsOpened())
        return wxString();
    std::string hex;
    wxString name;
    for (bool more = listing.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = listing.GetNext(&name)) {
        const wxString path = dir + wxFileName::GetPathSeparator() + name;
        // A temporary file may be half written, and a different size rules out equal bytes without
        // reading the file.
        if (lbIsTempFileName(name) || wxFileName::GetSize(path) != wxULongLong(bytes.size()))
            continue;
        // The hash of bytes is made once, at the first file of equal size, and not at all when no
        // size fits.
        if (hex.empty())
            hex = lbSha256Hex(bytes);
        std::string other;
        if (lbSha256File(path, other) && other == hex)
            return name;
    }
    return wxString();
}

bool lbKeepVoucher(const wxString& db, const std::string& bytes, const wxString& name, wxString& stored,
                   wxString& message, bool* created) {
    stored.clear();
    message.clear();
    if (created)
        *created = false;
    const wxString dir = voucherDir(db);
    if (dir.empty())
        return false;
    // The same bytes are kept once: an existing copy is reported under its own name, which can
    // differ from name. created stays false, so a caller that undoes its work leaves that file
    // alone.
    const wxString existing = lbFindVoucher(db, bytes);
    if (!existing.empty()) {
        stored = existing;
        return true;
    }
    wxString failed;
    if (!lbFsMakeDirs(dir, &failed)) {
        message = lbWriteErrorText(failed, errno);
        return false;
    }
    const wxString sep = wxFileName::GetPathSeparator();
    // Written whole and synced under a temporary name of the program's own
    // (the other files there are the user's), then linked to its name: a
    // name that is taken makes the link fail, so nothing is replaced.
    wxString tmp;
    const int fd = lbFsCreateTemp(dir + sep + ".lodo-beleg", tmp, 0644);
    if (fd < 0) {
        message = lbWriteErrorText(dir + sep + name, errno);
        return false;
    }
    // The sync runs only after a complete write. errno is copied at once, because the close and
    // the unlink below can change it and the message needs the first failure.
    bool ok = lbFsWrite(fd, bytes.data(), bytes.size(), tmp) && lbFsSync(fd, tmp);
    int error = ok ? 0 : errno;
    // The close is called whether or not the write went well, so the descriptor is given back; its
    // error counts only when nothing failed before.
    if (!lbFsClose(fd, tmp) && ok) {
        ok = false;
        error = errno;
    }
    wxString target;
    for (int n = 1; ok && n <= 1000; ++n) {
        const wxString candidate = dir + sep + numbered(name, n);
        // This test only skips names seen to be taken. The link decides, since another process can
        // take a free name between the two calls.
        if (wxFileName::Exists(candidate))
            continue;
        if (lbFsLink(tmp, candidate)) {
            target = candidate;
            break;
        }
        // After EEXIST the next number is tried, up to name_1000; any other error ends the loop
        // through ok.
        if (errno != EEXIST) {
            ok = false;
            error = errno;
        }
    }
    // The temporary name goes on success and failure alike. After a link the content stays
    // reachable under target.
    lbFsUnlink(tmp);
    if (ok && target.empty()) {
        ok = false;
        error = EEXIST;
    }
    // Syncing the file does not cover its directory entry, so the directory is synced before the
    // new name is reported.
    if (ok && !lbFsSyncDir(dir)) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        message = lbWriteErrorText(target.empty() ? dir + sep + name : target, error);
        return false;
    }
    stored = wxFileName(target).GetFullName();
    if (created)
        *created = true;
    return true;
}

wxString lbBookedVoucher(const wxString& db, const std::string& sha256) {
    const wxString chain = lbDbPaths(db).chainFile();
    if (chain.empty() || !wxFileName::FileExists(chain))
        return wxString();
    lbTextLines lines;
    if (!lines.open(chain))
        return wxString();
    wxString line;
    const wxString kind = wxString(";") + static_cast<char>(lbChainVoucher) + ";";
    while (lines.next(line)) {
        // Only voucher entries are parsed: "Nr;B;..."
        const int first = line.Find(';');
        // The comparison is made at the first ";" only, so the same characters further along the
        // line are not taken for the kind, and other entries cost no parse.
        if (first == wxNOT_FOUND || line.compare(static_cast<size_t>(first), kind.length(), kind) != 0)
            continue;
        lbChainEntry entry;
        if (lbParseChainEntry(line.utf8_string(), entry) && entry.kind == lbChainVoucher &&
            entry.content == sha256)
            return wxString::FromUTF8(entry.file.data(), entry.file.size());
    }
    return wxString();
}

wxString lbBookedMessage(const wxString& voucher) {
    return "Diese E-Rechnung ist bereits gebucht: Beleg \"" + voucher + "\".";
}

// ---- supplier -------------------------------------------------------------------

wxString lbSupplierKey(const wxString& vatId) {
    // "de 123.456-789" gives "ER_UST_DE123456789", so different spellings of one id share a key.
    // The limit of 40 counts what is left after the separators are dropped.
    wxString id;
    for (const wxUniChar ch : vatId) {
        if (ch == ' ' || ch == '.' || ch == '-')
            continue;
        const wxUniChar::value_type c = ch.GetValue();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return wxString();
        id += ch;
    }
    if (id.empty() || id.length() > 40)
        return wxString();
    return "ER_UST_" + id.Upper();
}

bool lbFindSupplierAccount(const wxString& vatId, lbInvoiceAccount& account) {
    const wxString key = lbSupplierKey(vatId);
    if (key.empty())
        return false;
    lbBuConf conf(lbDatabasePath);
    wxString value;
    return conf.readBuN(key, value, lbBuConf::kREAKonten) && lbSplitRemembered(value, account);
}

bool lbRememberSupplierAccount(const wxString& vatId, const lbInvoiceAccount& account, wxString* failedPath) {
    const wxString key = lbSupplierKey(vatId);
    if (key.empty()) {
        if (failedPath)
            failedPath->clear();
        return false;
    }
    lbBuConf conf(lbDatabasePath);
    const bool saved = conf.saveBuN(key, account.number + "|" + account.name, lbBuConf::kREAKonten);
    if (!saved && failedPath)
        *failedPath = conf.filePath();
    return saved;
}

// ---- loading --------------------------------------------------------------------

lbEInvoiceLoad lbLoadEInvoice(const wxString& db, const wxString& path, bool shown) {
    lbEInvoiceLoad load;
    lbEInvoiceSource source;
    if (!lbReadEInvoiceFile(path, load.data, source, load.message))
        return load;
    load.pdf = source.pdf;
    load.attachment = source.attachment;
    load.sha256 = lbSha256Hex(source.bytes);
    load.review = lbReviewEInvoice(load.data, shown);
    // Asked before the review's verdict is used, so that a file booked earlier is reported as
    // booked even when the review would refuse it.
    const wxString booked = lbBookedVoucher(db, load.sha256);
    if (!booked.empty()) {
        load.state = lbEInvoiceLoad::Booked;
        load.message = lbBookedMessage(booked);
        return load;
    }
    if (!load.review.bookable) {
        load.message = load.review.refusal;
        return load;
    }
    load.supplierKnown = lbFindSupplierAccount(load.data.sellerVatId, load.supplier);
    // A copy already in "Belege" lends its name, so the record names the real file; otherwise the
    // name is a proposal that lbKeepVoucher may still number. The bytes are moved only after this
    // search has used them, and only a Ready load carries them.
    const wxString existing = lbFindVoucher(db, source.bytes);
    load.voucher = existing.empty() ? lbVoucherName(load.data, load.pdf) : existing;
    load.bytes = std::move(source.bytes);
    load.state = lbEInvoiceLoad::Ready;
    return load;
}

void lbFillInvoice(const lbEInvoiceLoad& load, lbInvoice& invoice) {
    const lbEInvoiceReview& r = load.review;
    auto rate = [](int64_t net, int64_t tax) {
        lbVatAmounts a;
        // A rate with neither net nor tax keeps the default amounts. Otherwise the gross is their
        // sum: net 10000 and tax 1900 give 11900.
        if (net == 0 && tax == 0)
            return a;
        a.source = lbVatSource::net;
        a.net = net;
        a.tax = tax;
        a.gross = net + tax;
        return a;
    };
    invoice.rate19 = rate(r.net19, r.tax19);
    invoice.rate7 = rate(r.net7, r.tax7);
    invoice.date = load.data.issueDate;
    invoice.voucher = load.voucher;
    invoice.remark = load.data.sellerName;
    invoice.reverse = r.creditNote;
    if (load.supplierKnown) {
        invoice.accounts[IS_CREDIT19] = load.supplier;
        invoice.accounts[IS_CREDIT7] = load.supplier;
    }
}

// ---- saving -----------------------------------------------------------------------

lbSaveResult lbSaveWithVouchers(lbRows& journal, lbRows& record, const lbSaveOptions& options,
                                std::vector<lbPendingVoucher>& pending) {
    const wxString db = lbDatabasePath();
    if (record.rowCount() < 1 || db.empty())
        return lbSaveRecord(journal, record, options);
    // The lines whose "Beleg" is name.
    auto naming = [&record](const wxString& name) {
        std::vector<int> rows;
        for (int r = 0; r < record.rowCount(); ++r)
            if (record.cell(r, LF_VOUCHER).Strip(wxString::both) == name)
                rows.push_back(r);
        return rows;
    };
    lbSaveResult refused;
    refused.state = lbSavePostError;
    refused.title = lbRecordErrorTitle;
    // Copies written by this call, removed again when the record is not saved.
    std::vector<wxString> written;
    auto removeWritten = [&] {
        for (const wxString& path : written)
            lbFsUnlink(path);
        if (!written.empty())
            lbFsSyncDir(voucherDir(db));
    };
    for (lbPendingVoucher& v : pending) {
        // The lines are looked up before the voucher is kept, while they still carry v.name. A
        // voucher that no line names, for example after another "Beleg" was typed, is passed over
        // and not written.
        const std::vector<int> rows = naming(v.name);
        if (v.name.empty() || rows.empty())
            continue;
        // Asked again here, because a record saved since the load can have booked the same bytes.
        // Earlier rounds of this loop may have written copies already, hence the removal.
        const wxString booked = lbBookedVoucher(db, lbSha256Hex(v.bytes));
        if (!booked.empty()) {
            removeWritten();
            refused.message = lbBookedMessage(booked);
            refused.title = lbEInvoiceTitle;
            return refused;
        }
        wxString stored;
        bool created = false;
        if (!lbKeepVoucher(db, v.bytes, v.name, stored, refused.message, &created)) {
            removeWritten();
            return refused;
        }
        // Only new copies are listed; a file that was there before this call must outlive a failed
        // save.
        if (created)
            written.push_back(voucherDir(db) + wxFileName::GetPathSeparator() + stored);
        // The name differs when the bytes were there under another one or when a number was added.
        // The lines must carry the stored name before lbSaveRecord gets them, and v.name follows
        // so that a second attempt after a failed save finds the same lines.
        if (stored != v.name) {
            for (int r : rows)
                record.setCell(r, LF_VOUCHER, stored);
            record.refresh();
            v.name = stored;
        }
    }
    const lbSaveResult result = lbSaveRecord(journal, record, options);
    if (result.state != lbSaveDone)
        removeWritten();
    return result;
}
