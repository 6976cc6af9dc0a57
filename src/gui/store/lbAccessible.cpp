/*
 * Makes list cells, data-view cells and control names available through ATK, the accessibility
 * interface of GTK. lbExposeListCells() attaches a table object to a list's widget and wraps the
 * widget class's get_accessible so that the table is found; its cells are made on request and read
 * the live list. lbExposeRendererTexts() registers renderers in a static map, from which the cell
 * objects get their text until the view is destroyed. lbNameControls() walks the child windows in
 * order and names controls after the label before them, through lbSetAccessibleName().
 */
#include "gui/store/lbAccessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// ---- a report list as a table of cells ---------------------------------------

namespace {

// GObject allocates instances as plain memory and runs no C++ constructors or destructors. The
// containers are therefore pointers, created in the init function and deleted in finalize. The
// parent struct has to stay first, since the casts between the types rely on a shared address.
struct LbListAccessible {
    GtkWidgetAccessible parent;
    wxListCtrl* list;                       // null once the list is gone
    std::map<long long, AtkObject*>* cells; // made when asked, one reference each
    std::vector<std::string>* headings;     // the column headings last handed out
};
struct LbListAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

// A cell stands for a position, not for an item: after sorting or deleting, the same cell reads
// whatever is now at its row and column.
struct LbListCell {
    AtkObject parent;
    LbListAccessible* table; // referenced as the cell's parent
    long row;
    int col;
    gchar* text; // what get_name last handed out
};
struct LbListCellClass {
    AtkObjectClass parent_class;
};

GType lb_list_accessible_get_type();
GType lb_list_cell_get_type();

// Yields the list only while it can still be read. With null, columnsOf() and rowsOf() give 0, so
// cellAt() refuses every position.
wxListCtrl* listOf(LbListAccessible* table) {
    // The widget goes before the wx window; either gone, nothing is read.
    if (!table || !table->list || !gtk_accessible_get_widget(GTK_ACCESSIBLE(table)))
        return nullptr;
    return table->list;
}

int columnsOf(LbListAccessible* table) {
    wxListCtrl* list = listOf(table);
    return list ? list->GetColumnCount() : 0;
}

long rowsOf(LbListAccessible* table) {
    wxListCtrl* list = listOf(table);
    return list ? list->GetItemCount() : 0;
}

// The range is tested before GetItemState(), because the row can come straight from an ATK caller.
bool rowSelected(wxListCtrl* list, long row) {
    return list && row >= 0 && row < list->GetItemCount() &&
           list->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED;
}

// Returns a new reference that the caller has to release, or null outside the table. The map keeps
// a reference of its own.
AtkObject* cellAt(LbListAccessible* table, long row, int col) {
    const int columns = columnsOf(table);
    if (row < 0 || col < 0 || col >= columns || row >= rowsOf(table))
        return nullptr;
    // Cells are few of many: a list of thousands of rows keeps only those
    // asked for, and starts again when that grows large.
    if (table->cells->size() > 4096) {
        // Only the map's references are dropped. A cell that a client still holds lives on, and
        // the next request for its position makes a second object.
        for (auto& [key, cell] : *table->cells)
            g_object_unref(cell);
        table->cells->clear();
    }
    // Row and column in one number: row 2, column 3 gives 8195. Keys are unique as long as there
    // are fewer than 4096 columns, and the cast before multiplying keeps high rows from
    // overflowing a narrower type.
    const long long key = static_cast<long long>(row) * 4096 + col;
    auto found = table->cells->find(key);
    if (found == table->cells->end()) {
        auto* cell = static_cast<LbListCell*>(g_object_new(lb_list_cell_get_type(), nullptr));
        cell->table = table;
        cell->row = row;
        cell->col = col;
        atk_object_set_parent(ATK_OBJECT(cell), ATK_OBJECT(table));
        // The reference from g_object_new() passes to the map; the one for the caller is added
        // below.
        found = table->cells->emplace(key, ATK_OBJECT(cell)).first;
    }
    return ATK_OBJECT(g_object_ref(found->second));
}

// -- the cells

G_DEFINE_TYPE(LbListCell, lb_list_cell, ATK_TYPE_OBJECT)

void lb_list_cell_init(LbListCell* cell) {
    cell->table = nullptr;
    cell->row = -1;
    cell->col = -1;
    cell->text = nullptr;
    ATK_OBJECT(cell)->role = ATK_ROLE_TABLE_CELL;
}

void lbListCellFinalize(GObject* object) {
    g_free(reinterpret_cast<LbListCell*>(object)->text);
    G_OBJECT_CLASS(lb_list_cell_parent_class)->finalize(object);
}

// ATK does not free the returned name, so the cell keeps it until the next call replaces it. The
// text is read from the list each time and is empty when the position no longer exists.
const gchar* lbListCellName(AtkObject* object) {
    auto* cell = reinterpret_cast<LbListCell*>(object);
    wxListCtrl* list = listOf(cell->table);
    wxString text;
    if (list && cell->row < list->GetItemCount() && cell->col < list->GetColumnCount())
        text = list->GetItemText(cell->row, cell->col);
    g_free(cell->text);
    cell->text = g_strdup(text.utf8_str());
    return cell->text;
}

// Counts cells row by row: row 3, column 1 of 5 columns is index 16. lbListChild() and the table
// functions reverse this and have to keep the same order.
gint lbListCellIndex(AtkObject* object) {
    auto* cell = reinterpret_cast<LbListCell*>(object);
    return static_cast<gint>(cell->row * columnsOf(cell->table) + cell->col);
}

// The caller owns the returned set. A cell whose list or row is gone reports only that it is
// defunct.
AtkStateSet* lbListCellStates(AtkObject* object) {
    auto* cell = reinterpret_cast<LbListCell*>(object);
    AtkStateSet* states = atk_state_set_new();
    wxListCtrl* list = listOf(cell->table);
    if (!list || cell->row >= list->GetItemCount()) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    // Transient marks the cell as a snapshot: no state-change signals are sent for cells here, so
    // clients have to ask again.
    for (AtkStateType s : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE,
                           ATK_STATE_SELECTABLE, ATK_STATE_TRANSIENT, ATK_STATE_FOCUSABLE})
        atk_state_set_add_state(states, s);
    // Selection and focus belong to the row, so each cell of a selected or focused row reports
    // them.
    if (rowSelected(list, cell->row))
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
    if (list->GetItemState(cell->row, wxLIST_STATE_FOCUSED) & wxLIST_STATE_FOCUSED)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

void lb_list_cell_class_init(LbListCellClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = lbListCellFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = lbListCellName;
    atk->get_index_in_parent = lbListCellIndex;
    atk->ref_state_set = lbListCellStates;
}

// -- the table

void lbListTableInit(AtkTableIface* iface);

// Deriving from GtkWidgetAccessible keeps what GTK already tells about the widget; only the role,
// the children and the table interface are supplied here.
G_DEFINE_TYPE_WITH_CODE(LbListAccessible, lb_list_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, lbListTableInit))

void lb_list_accessible_init(LbListAccessible* table) {
    table->list = nullptr;
    table->cells = new std::map<long long, AtkObject*>();
    table->headings = new std::vector<std::string>();
}

void lbListFinalize(GObject* object) {
    auto* table = reinterpret_cast<LbListAccessible*>(object);
    for (auto& [key, cell] : *table->cells)
        g_object_unref(cell);
    delete table->cells;
    delete table->headings;
    G_OBJECT_CLASS(lb_list_accessible_parent_class)->finalize(object);
}

void lbListInitialize(AtkObject* object, gpointer data) {
    ATK_OBJECT_CLASS(lb_list_accessible_parent_class)->initialize(object, data);
    // Set after the parent's initialize, so that a role assigned there does not win.
    object->role = ATK_ROLE_TABLE;
}

// Each cell is a direct child, rows are no level of their own: 1000 rows of 5 columns make 5000
// children. ATK counts in gint, hence the cap.
gint lbListChildren(AtkObject* object) {
    auto* table = reinterpret_cast<LbListAccessible*>(object);
    const long n = rowsOf(table) * columnsOf(table);
    return n > G_MAXINT ? G_MAXINT : static_cast<gint>(n);
}

AtkObject* lbListChild(AtkObject* object, gint index) {
    auto* table = reinterpret_cast<LbListAccessible*>(object);
    const int columns = columnsOf(table);
    // Also keeps the division below from a zero column count, which is what a vanished list gives.
    if (columns <= 0 || index < 0)
        return nullptr;
    // With 5 columns, index 16 becomes row 3, column 1. An index past the last row is turned away
    // by cellAt().
    return cellAt(table, index / columns, index % columns);
}

void lb_list_accessible_class_init(LbListAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = lbListFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = lbListInitialize;
    atk->get_n_children = lbListChildren;
    atk->ref_child = lbListChild;
}

LbListAccessible* tableOf(AtkTable* t) {
    return reinterpret_cast<LbListAccessible*>(t);
}

// The lambdas capture nothing, which lets them convert to the C function pointers of the
// interface. Positions that do not exist give null or -1.
void lbListTableInit(AtkTableIface* iface) {
    iface->ref_at = [](AtkTable* t, gint row, gint col) { return cellAt(tableOf(t), row, col); };
    iface->get_index_at = [](AtkTable* t, gint row, gint col) { return row * columnsOf(tableOf(t)) + col; };
    iface->get_column_at_index = [](AtkTable* t, gint index) {
        const int columns = columnsOf(tableOf(t));
        return columns > 0 ? index % columns : -1;
    };
    iface->get_row_at_index = [](AtkTable* t, gint index) {
        const int columns = columnsOf(tableOf(t));
        return columns > 0 ? index / columns : -1;
    };
    iface->get_n_columns = [](AtkTable* t) { return columnsOf(tableOf(t)); };
    iface->get_n_rows = [](AtkTable* t) { return static_cast<gint>(rowsOf(tableOf(t))); };
    iface->get_column_description = [](AtkTable* t, gint col) -> const gchar* {
        LbListAccessible* table = tableOf(t);
        wxListCtrl* list = listOf(table);
        if (!list || col < 0 || col >= list->GetColumnCount())
            return nullptr;
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(col, item);
        // The returned pointer must outlive the call, so each column has its own string. It stays
        // valid until that column is asked for again or the number of columns changes.
        table->headings->resize(static_cast<size_t>(list->GetColumnCount()));
        (*table->headings)[static_cast<size_t>(col)] = wxString(item.GetText()).Trim().utf8_string();
        return (*table->headings)[static_cast<size_t>(col)].c_str();
    };
    iface->is_row_selected = [](AtkTable* t, gint row) -> gboolean {
        return rowSelected(listOf(tableOf(t)), row);
    };
    // Returns the number of selected rows and, if asked, their indices in an array the caller
    // frees with g_free(); with nothing selected the array is null.
    iface->get_selected_rows = [](AtkTable* t, gint** selected) -> gint {
        wxListCtrl* list = listOf(tableOf(t));
        std::vector<gint> rows;
        for (long r = list ? list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1; r >= 0;
             r = list->GetNextItem(r, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(static_cast<gint>(r));
        // A caller that only wants the count may pass null.
        if (selected) {
            *selected = rows.empty() ? nullptr : g_new(gint, rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                (*selected)[i] = rows[i];
        }
        return static_cast<gint>(rows.size());
    };
}

// The part of a report list that holds the rows (and the keyboard focus).
wxWindow* rowsWindow(wxListCtrl* list) {
    // The class of m_mainWin is only declared in the wx header and cannot be converted to wxWindow
    // here, so the matching child is found by address. Without a match the list itself serves.
    wxWindow* main = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (static_cast<void*>(child) == static_cast<void*>(list->m_mainWin))
            main = child;
    return main ? main : list;
}

} // namespace

namespace {

// The toolkit makes one kind of accessible object per kind of widget, and
// the program's windows all are of one kind. The kind's maker is wrapped
// once: a widget that carries a table of its own gets that; every other
// widget what it got before.
const char* const kOwnAccessible = "lb-accessible";
// Holds the maker of a single widget class, so the wrapped widgets all have to be of that class.
AtkObject* (*toolkitAccessible)(GtkWidget*) = nullptr;

// Returns a borrowed pointer, as get_accessible is expected to; the widget's data keeps the
// reference to the table.
AtkObject* ownOrToolkitAccessible(GtkWidget* widget) {
    if (auto* own = static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), kOwnAccessible)))
        return own;
    return toolkitAccessible ? toolkitAccessible(widget) : nullptr;
}

void wrapAccessibleMaker(GtkWidget* widget) {
    auto* klass = GTK_WIDGET_CLASS(g_type_class_peek(G_OBJECT_TYPE(widget)));
    // Without the second test a repeated call would store the wrapper as the toolkit's maker, and
    // it would then call itself endlessly.
    if (!klass || klass->get_accessible == ownOrToolkitAccessible)
        return;
    toolkitAccessible = klass->get_accessible;
    klass->get_accessible = ownOrToolkitAccessible;
}

} // namespace

void lbExposeListCells(wxListCtrl* list) {
    wxWindow* rows = rowsWindow(list);
    GtkWidget* widget = rows ? static_cast<GtkWidget*>(rows->GetHandle()) : nullptr;
    // A list that already has its table is left alone, so a second call does not bind the handlers
    // again.
    if (!widget || g_object_get_data(G_OBJECT(widget), kOwnAccessible))
        return;
    wrapAccessibleMaker(widget);
    auto* table = static_cast<LbListAccessible*>(
        g_object_new(lb_list_accessible_get_type(), "widget", widget, nullptr));
    table->list = list;
    // Calls lbListInitialize(), which needs the widget and sets the table role.
    atk_object_initialize(ATK_OBJECT(table), widget);
    // The widget's data takes over the reference from g_object_new() and releases it with the
    // widget. The "destroy" signal comes earlier, so the table still exists in the handler below.
    g_object_set_data_full(G_OBJECT(widget), kOwnAccessible, table, g_object_unref);
    // Once the widget goes, the table reads nothing more.
    g_signal_connect(widget, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto* t = static_cast<LbListAccessible*>(data);
                         t->list = nullptr;
                         gtk_accessible_set_widget(GTK_ACCESSIBLE(t), nullptr);
                     }),
                     table);
    list->Bind(wxEVT_DESTROY, [list, table](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events also travel up from child windows; only the list's own end may cut the
        // table off.
        if (event.GetEventObject() == list)
            table->list = nullptr;
    });
    // The row the keyboard is on is announced.
    list->Bind(wxEVT_LIST_ITEM_FOCUSED, [table](wxListEvent& event) {
        event.Skip();
        // The first cell stands for the whole row. An index outside the list gives null and
        // nothing is sent; otherwise the reference from cellAt() is given back after the signal.
        if (AtkObject* cell = cellAt(table, event.GetIndex(), 0)) {
            g_signal_emit_by_name(table, "active-descendant-changed", cell);
            g_object_unref(cell);
        }
    });
}

// ---- data views with renderers of the program's own ---------------------------------

namespace {

// Leads from a GTK renderer to its wx renderer and owns neither. The entries last until the
// destroy handler in lbExposeRendererTexts() removes them.
std::map<GtkCellRenderer*, wxDataViewRenderer*>& renderers() {
    static std::map<GtkCellRenderer*, wxDataViewRenderer*> known;
    return known;
}

// Adds no data; the type exists so that its class can replace update_cache.
struct LbRendererCell {
    GtkRendererCellAccessible parent;
};
struct LbRendererCellClass {
    GtkRendererCellAccessibleClass parent_class;
};

GType lb_renderer_cell_get_type();

G_DEFINE_TYPE(LbRendererCell, lb_renderer_cell, GTK_TYPE_RENDERER_CELL_ACCESSIBLE)

void lb_renderer_cell_init(LbRendererCell*) {}

// The text of what a renderer shows: a string, or the text beside an icon
// (the first column of a tree list).
wxString shownText(const wxVariant& value) {
    if (value.IsNull())
        return wxString();
    if (value.GetType() == "string")
        return value.GetString();
    // GetType() names the exact class, so a check-icon text would not pass the test for
    // wxDataViewIconText although it derives from it.
    if (value.GetType() == "wxDataViewCheckIconText") {
        wxDataViewCheckIconText text;
        text << value;
        return text.GetText();
    }
    if (value.GetType() == "wxDataViewIconText") {
        wxDataViewIconText text;
        text << value;
        return text.GetText();
    }
    return value.MakeString();
}

// Called by the toolkit once the renderer holds the value of the cell's row.
void lbRendererCellUpdate(GtkCellAccessible* cell, gboolean emit) {
    GtkCellRenderer* gtkRenderer = nullptr;
    // g_object_get() hands out a new reference, released at the end of this block.
    g_object_get(cell, "renderer", &gtkRenderer, nullptr);
    if (gtkRenderer) {
        auto found = renderers().find(gtkRenderer);
        // The accessible type is set for a whole renderer class, so cells of unregistered
        // renderers can arrive here too; their names stay untouched.
        if (found != renderers().end()) {
            wxString text;
            // A renderer that implements lbRendererText supplies its text itself; for others the
            // current value is read back and turned into text.
            if (auto* own = dynamic_cast<const lbRendererText*>(found->second)) {
                text = own->shownText();
            } else {
                wxVariant value;
                found->second->GetValue(value);
                text = shownText(value);
            }
            atk_object_set_name(ATK_OBJECT(cell), text.utf8_str());
        }
        g_object_unref(gtkRenderer);
    }
    auto* parent = GTK_CELL_ACCESSIBLE_CLASS(lb_renderer_cell_parent_class);
    // A parent class need not define update_cache, so the pointer is tested before chaining up.
    if (parent->update_cache)
        parent->update_cache(cell, emit);
}

void lb_renderer_cell_class_init(LbRendererCellClass* klass) {
    GTK_CELL_ACCESSIBLE_CLASS(klass)->update_cache = lbRendererCellUpdate;
}

} // namespace

void lbExposeRendererTexts(wxDataViewCtrl* view) {
    std::vector<GtkCellRenderer*> mine;
    for (unsigned c = 0; c < view->GetColumnCount(); ++c) {
        wxDataViewRenderer* renderer = view->GetColumn(c)->GetRenderer();
        GtkCellRenderer* handle = renderer ? renderer->GetGtkHandle() : nullptr;
        // The toolkit's text renderer tells its text itself.
        if (!handle || GTK_IS_CELL_RENDERER_TEXT(handle))
            continue;
        // Applies to the renderer's class, not to this one object; the map entry below is what
        // singles the renderer out.
        gtk_cell_renderer_class_set_accessible_type(GTK_CELL_RENDERER_GET_CLASS(handle),
                                                    lb_renderer_cell_get_type());
        renderers()[handle] = renderer;
        mine.push_back(handle);
    }
    // The handles are copied into the handler so that it need not ask the view for its columns
    // while it is being destroyed. An entry left behind could match a later renderer at the same
    // address.
    view->Bind(wxEVT_DESTROY, [view, mine](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != view)
            return;
        for (GtkCellRenderer* handle : mine)
            renderers().erase(handle);
    });
}

// ---- names -----------------------------------------------------------------------

namespace {

// Set on a widget whose name was given (lbSetAccessibleName), which the
// naming by labels then leaves alone.
const char* const kNamed = "lb-accessible-named";

// Looks at the control's outer widget only, which is among those lbSetAccessibleName() marks.
bool named(const wxWindow* control) {
    GtkWidget* w = static_cast<GtkWidget*>(control->GetHandle());
    return w && g_object_get_data(G_OBJECT(w), kNamed);
}

// Collects the outer widget and the inner ones that may take the focus. Null and repeated widgets
// are skipped, for instance when rowsWindow() falls back to the list itself.
std::vector<GtkWidget*> widgetsOf(const wxWindow* control) {
    std::vector<GtkWidget*> widgets;
    auto add = [&](GtkWidget* w) {
        if (w && std::find(widgets.begin(), widgets.end(), w) == widgets.end())
            widgets.push_back(w);
    };
    add(static_cast<GtkWidget*>(control->GetHandle()));
    // A list names its table; a multi-line field its text view.
    if (auto* list = dynamic_cast<const wxListCtrl*>(control))
        if (wxWindow* rows = rowsWindow(const_cast<wxListCtrl*>(list)))
            add(static_cast<GtkWidget*>(rows->GetHandle()));
    if (auto* view = dynamic_cast<const wxDataViewCtrl*>(control))
        add(const_cast<wxDataViewCtrl*>(view)->GtkGetTreeView());
    if (auto* tree = dynamic_cast<const wxTreeListCtrl*>(control))
        if (wxDataViewCtrl* view = const_cast<wxTreeListCtrl*>(tree)->GetDataView())
            add(view->GtkGetTreeView());
    if (GtkWidget* outer = static_cast<GtkWidget*>(control->GetHandle());
        outer && GTK_IS_SCROLLED_WINDOW(outer))
        add(gtk_bin_get_child(GTK_BIN(outer)));
    return widgets;
}

// Reduces a label to its bare words: "&Betrag :" loses the mnemonic mark, then the colon, then the
// space before it, and becomes "Betrag".
wxString cleanLabel(wxString text) {
    text.Replace("\n", " ");
    text.Replace("&", "");
    text.Trim(true).Trim(false);
    if (text.EndsWith(":"))
        text.RemoveLast().Trim(true);
    return text;
}

// Tells words from signs: "..." or "12" has no letter and is of no use as a name.
bool hasLetter(const wxString& text) {
    for (wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

// Controls that show contents rather than a caption of their own. nameBelow() does not descend
// into them either, so their inner parts stay unnamed by it.
bool needsName(const wxWindow* w) {
    return dynamic_cast<const wxTextCtrl*>(w) || dynamic_cast<const wxChoice*>(w) ||
           dynamic_cast<const wxComboBox*>(w) || dynamic_cast<const wxSpinCtrl*>(w) ||
           dynamic_cast<const wxListCtrl*>(w) || dynamic_cast<const wxListBox*>(w) ||
           dynamic_cast<const wxDataViewCtrl*>(w) || dynamic_cast<const wxTreeListCtrl*>(w);
}

// Relies on the order of the children, in which a label has to precede its control. The remembered
// label belongs to one level: controls inside a panel do not get a label that stands outside it.
void nameBelow(wxWindow* root) {
    wxString label; // the last label seen among the children of root
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            const wxString l = cleanLabel(text->GetLabel());
            // Blank or purely numeric texts do not displace the label remembered before them.
            if (!l.empty() && hasLetter(l))
                label = l;
            continue;
        }
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            const wxString own = cleanLabel(button->GetLabel());
            // A button with words keeps them. One showing only "..." takes its tooltip, else
            // "Auswahl Konto" after the label "Konto", else "Auswahl". The label is not used up,
            // so a field after the button can still take it.
            if (!hasLetter(own) && !named(button)) {
                const wxString tip = button->GetToolTipText();
                lbSetAccessibleName(button, !tip.empty()     ? tip
                                            : !label.empty() ? "Auswahl " + label
                                                             : wxString("Auswahl"));
            }
            continue;
        }
        if (needsName(child) && !named(child) && !label.empty()) {
            lbSetAccessibleName(child, label);
            label.clear(); // a label names the one control after it
        }
        // Pages and panels have controls of their own.
        if (!needsName(child))
            nameBelow(child);
    }
}

} // namespace

// Names each widget found, since the focus may be on an inner one. For a list, lbExposeListCells()
// has to come first: otherwise the name goes to the toolkit's object and the table attached later
// has none.
void lbSetAccessibleName(wxWindow* control, const wxString& name) {
    for (GtkWidget* w : widgetsOf(control))
        if (AtkObject* acc = gtk_widget_get_accessible(w)) {
            atk_object_set_name(acc, name.utf8_str());
            g_object_set_data(G_OBJECT(w), kNamed, GINT_TO_POINTER(1));
        }
}

// Reads the name of the outer widget; without a widget, an accessible object or a name the result
// is empty.
wxString lbAccessibleName(const wxWindow* control) {
    GtkWidget* w = static_cast<GtkWidget*>(control->GetHandle());
    AtkObject* acc = w ? gtk_widget_get_accessible(w) : nullptr;
    const gchar* name = acc ? atk_object_get_name(acc) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

// Names only what lies below root, not root itself; null is accepted and does nothing.
void lbNameControls(wxWindow* root) {
    if (root)
        nameBelow(root);
}
