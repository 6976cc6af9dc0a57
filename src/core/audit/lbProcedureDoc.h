// The Verfahrensdokumentation: a German template (Markdown) of the
// documentation of the bookkeeping procedure that the firm completes, with
// the technical parts filled in from the program and the database: the
// directory tree, the record layouts, encodings, the chain and seal rules,
// the verification messages, the backup format, the program versions used,
// the database's id, sealed months and the chain's head when it was written.
#pragma once

#include <wx/string.h>

// The text of the template for the database db.
wxString lbProcedureDocText(const wxString& db);

// Writes it into "Archiv" of db: "Verfahrensdokumentation.md", or, when that
// exists (a version the firm may have completed is never overwritten),
// "Verfahrensdokumentation_<yyyy-mm-dd>.md" ("_2", "_3", ... on the same
// day). path receives the file written. False with a German message in
// error when it cannot be written. The change log records it.
bool lbWriteProcedureDoc(const wxString& db, wxString& path, wxString& error);
