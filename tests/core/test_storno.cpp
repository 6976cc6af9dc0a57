// Reversal of a saved record without a window: the first row of a record in
// a journal list (newest first, as the reversal dialog shows it), the
// reversed lines in the exchange list, and the search of the journal files
// for an earlier reversal of a record.
#include "core/entry/lbStorno.h"

#include "core/entry/lbRecordCheck.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A journal list from CSV lines as the reversal dialog shows it: "Datum"
// and the booking columns up to "Eingang".
lbMemRows journalOf(const std::vector<const char*>& lines) {
    lbMemRows list(8);
    for (const char* line : lines)
        lbFile::fillRow(list, list.appendRow(), U(line), ';');
    return list;
}

const char* const kStamp = "07.03.2024 14:22:05";

// Newest first: a one-line record, the two-line record of kStamp, an older one.
const std::vector<const char*> kJournal = {
    "08.03.2024 09:00:00;1200;Bank;50,00;4400;Erlöse 19%;50,00;08.03.2024;B;x;",
    "07.03.2024 14:22:05;6000;Wareneingang;100,00;4400;Erlöse 19%;119,00;07.03.2024;R1;y;",
    "-;2600;Vorsteuer 19%;19,00;;;;07.03.2024;R1;y;",
    "01.03.2024 10:00:00;4400;;10,00;1200;;10,00;01.03.2024;A;z;",
};

} // namespace

TEST(Storno, FirstRowOfARecord) {
    const lbMemRows journal = journalOf(kJournal);
    struct Case {
        int row;
        int first;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(lbRecordFirstRow(journal, c.row), c.first) << c.row;

    // Continuation rows with no record above them belong to none.
    const lbMemRows orphans =
        journalOf({"-;1;;1,00;;;;", "-;2;;1,00;;;;", "07.03.2024 14:22:05;3;;1,00;;;;"});
    EXPECT_EQ(lbRecordFirstRow(orphans, 0), -1);
    EXPECT_EQ(lbRecordFirstRow(orphans, 1), -1);
    EXPECT_EQ(lbRecordFirstRow(orphans, 2), 2);
    EXPECT_TRUE(lbIsContinuation("-"));
    EXPECT_TRUE(lbIsContinuation("-;2600;"));
    EXPECT_FALSE(lbIsContinuation(kStamp));
    EXPECT_FALSE(lbIsContinuation(""));
}

TEST(Storno, RecordIsReversedIntoTheExchangeList) {
    const lbMemRows journal = journalOf(kJournal);
    const wxString tail = wxString(kStamp) + "\tStorno\t\t";
    const std::vector<wxString> twoLines = {
        "Storno", U("4400\tErlöse 19%\t119,00\t6000\tWareneingang\t100,00\t") + tail,
        "\t\t\t2600\tVorsteuer 19%\t19,00\t" + tail};
    struct Case {
        const char* what;
        int from;
        const char* key;
        std::vector<wxString> exchange;
    };
    const Case cases[] = {
        {"two lines, sides exchanged", 1, kStamp, twoLines},
        {"searched from a row above", 0, kStamp, twoLines},
        {"one line",
         3,
         "01.03.2024 10:00:00",
         {"Storno", "1200\t\t10,00\t4400\t\t10,00\t01.03.2024 10:00:00\tStorno\t\t"}},
        {"a key not found from the row on", 2, kStamp, {}},
        {"no row remembered", -1, kStamp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxArrayString ex = fieldsOf({"alt"});
        const int lines = lbReverseRecord(journal, c.from, U(c.key), ex);
        EXPECT_EQ(cellsOf(ex), c.exchange);
        EXPECT_EQ(lines, c.exchange.empty() ? 0 : static_cast<int>(c.exchange.size()) - 1);
    }

    // A reversal goes back into the entry window's nine columns.
    wxArrayString ex;
    ASSERT_EQ(lbReverseRecord(journal, 1, kStamp, ex), 2);
    lbMemRows record(LF_COUNT);
    EXPECT_EQ(lbExchangeToRecord(ex, record), 3);
    EXPECT_EQ(
        cellsOf(record),
        (lbCells{{"4400", U("Erlöse 19%"), "119,00", "6000", "Wareneingang", "100,00", kStamp, "Storno", ""},
                 {"", "", "", "2600", "Vorsteuer 19%", "19,00", kStamp, "Storno", ""}}));

    lbMemRows empty(8);
    EXPECT_EQ(lbReverseRecord(empty, 0, kStamp, ex), 0);
    EXPECT_TRUE(ex.empty());
    wxString line = "x";
    EXPECT_FALSE(lbReverseRow(empty, 0, line));
}

class StornoSearchTest : public ::testing::Test, protected lbTestDb {};

TEST_F(StornoSearchTest, EarlierReversalIsFoundFromAYearBeforeTheRecordsMonthOn) {
    // The clock says 3 March 2024.
    const std::string key = "20.01.2024 08:00:00";
    struct Case {
        const char* what;
        const char* file;
        std::string line;
        bool found;
    };
    const Case cases[] = {
        {"in a later month", "Februar_2024.csv",
         "05.02.2024 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;;", true},
        {"as a continuation line", "März_2024.csv",
         "03.03.2024 10:00:00;1;;1,00;2;;1,00;x;y;;\r\n-;1200;;5,00;4400;;5,00;" + key + ";Storno;;", true},
        {"in its own month", "Januar_2024.csv",
         "21.01.2024 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;;", true},
        // A reversal may be booked on an earlier date than the record.
        {"in a month before its own", "Dezember_2023.csv",
         "21.12.2023 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;;", true},
        {"more than a year before", "Dezember_2022.csv",
         "21.12.2022 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;;", false},
        {"after the current month", "April_2024.csv",
         "01.04.2024 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;;", false},
        {"another voucher", "Februar_2024.csv",
         "05.02.2024 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Beleg;Storno;", false},
        {"another record's reversal", "Februar_2024.csv",
         "05.02.2024 10:00:00;1200;;5,00;4400;;5,00;20.01.2024 08:00:01;Storno;;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = journalFile(c.file);
        lbSpit(path, c.line + "\r\n");
        EXPECT_EQ(lbWasReversed(U(key.c_str())), c.found);
        wxRemoveFile(path);
    }
    EXPECT_FALSE(lbWasReversed(""));
    EXPECT_FALSE(lbWasReversed("Storno"));
}

// Two records saved in the same second: the reversal names the number of
// the one it reverses, and only that one counts as reversed. A reversal
// saved before records had numbers still counts by its time stamp.
TEST_F(StornoSearchTest, AnEarlierReversalIsFoundByTheRecordsNumber) {
    const std::string key = "20.01.2024 08:00:00";
    wxArrayString ex;
    ASSERT_EQ(lbReverseRecord(journalOf(kJournal), 1, kStamp, ex, 12), 2);
    EXPECT_EQ(ex[1], U("4400\tErlöse 19%\t119,00\t6000\tWareneingang\t100,00\t") + kStamp +
                         "\tStorno\tStorno Nr. 12\t");
    EXPECT_EQ(lbStornoRemark(7), "Storno Nr. 7");
    struct Case {
        const char* remark;
        int64_t number;
        bool found;
    };
    const Case cases[] = {
        {"Storno Nr. 7", 7, true},
        {"Storno Nr. 7", 8, false}, // the other record of the same second
        {"Storno Nr. 7 Fehlbuchung", 7, true},
        {"Storno Nr. 71", 7, false},
        {"", 8, true},             // an older reversal: by its time stamp
        {"Storno Nr. 7", 0, true}, // a record without number: by the time stamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remark) + " / " + std::to_string(c.number));
        const wxString path = journalFile("Februar_2024.csv");
        lbSpit(path, "05.02.2024 10:00:00;1200;;5,00;4400;;5,00;" + key + ";Storno;" + c.remark + ";\r\n");
        EXPECT_EQ(lbWasReversed(U(key.c_str()), c.number), c.found);
        wxRemoveFile(path);
    }
}
