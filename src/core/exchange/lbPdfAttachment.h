// The XML invoice inside a PDF/A-3 (ZUGFeRD, Factur-X, XRechnung carried in
// a PDF): the embedded file of one of the names those formats give it,
// taken with libqpdf. The PDF is read from memory (its size limited by the
// caller); the attachment is decoded into a buffer that stops at
// lbEInvoiceMaxBytes, so a compressed bomb is refused instead of filling
// the memory. Every fault of a hostile or broken file is a message, never
// an exception.
#pragma once

#include <wx/string.h>

#include <string>

// The names of the attachment, in the order they are looked for (the case
// of the letters does not count): "factur-x.xml", "zugferd-invoice.xml",
// "xrechnung.xml".
extern const char* const lbPdfInvoiceNames[3];

// Finds the invoice attachment of pdf (document-level embedded files, then
// the catalog's associated files) and decodes it into xml; name receives
// the attachment's name. False with why, the end of a German sentence that
// starts with the file ("ist beschädigt und kann nicht gelesen werden.",
// "enthält keine E-Rechnung (...)", "ist mit einem Kennwort geschützt.", ...).
bool lbPdfInvoiceXml(const std::string& pdf, std::string& xml, wxString& name, wxString& why);
