// The virtual report list that every window uses as its rows.
#include "core/store/lbFile.h"
#include "gui/store/lbRowList.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

TEST(RowList, ShowsWhatTheCoreWritesIntoIt) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "t");
    auto* list = new lbRowList(frame, wxID_ANY);
    list->addColumn("A", 50);
    list->addColumn("B", 50);
    // The same object seen through its row interface: what is written through rows must show up in
    // the control.
    lbRows& rows = *list;

    lbTempDir dir;
    // The quoted field keeps its semicolon, and the short third row reads as empty in column B.
    lbSpit(dir / "x.csv", "1;eins;\r\n\"2;b\";zwei;\r\n3;\r\n");
    lbFile file(nullptr);
    EXPECT_EQ(file.readCSVFile(dir / "x.csv", rows, false), 3);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), "2;b");
    EXPECT_EQ(list->GetItemText(1, 1), "zwei");
    EXPECT_EQ(list->GetItemText(2, 1), "");

    EXPECT_EQ(rows.insertRow(0), 0);
    rows.setCell(0, 1, "neu");
    list->setRowColour(0, *wxRED);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 1), "neu");
    EXPECT_EQ(list->rowColour(0), *wxRED);
    EXPECT_EQ(list->rowColour(1), wxColour());

    // Column B holds "neu", "eins", "zwei" and "" before sorting, and "", "eins", "neu", "zwei"
    // after it, so the red row moves from 0 to 2.
    list->sortRows([](const lbRowList::Row& a, const lbRowList::Row& b) { return a.cells[1] < b.cells[1]; });
    EXPECT_EQ(list->cell(0, 1), "");
    EXPECT_EQ(list->cell(3, 1), "zwei");
    EXPECT_EQ(list->rowColour(2), *wxRED); // the colour moved with its row

    list->selectOnly(2);
    EXPECT_EQ(list->firstSelected(), 2);
    rows.deleteRow(0);
    EXPECT_EQ(list->GetItemCount(), 3);
    rows.deleteAll();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(rows.cell(0, 0), ""); // outside the table reads empty
    // Deletes the list too, as its child window.
    delete frame;
}
