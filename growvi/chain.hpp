// The Markov chain of the parameter file: a "z=" tag line followed by one
// line of m state values, and a "p=" tag line followed by the m rows of the
// transition matrix. Every value stands in a field of 5 columns; a field
// without a decimal point has two implied decimals ("  105" reads 1.05).
#pragma once

#include <string_view>

namespace growvi {

// The value of one 5-column field: blanks are ignored, a field of blanks is 0,
// an optional sign, digits and an optional decimal point; without the point
// the last two digits are the decimals. Anything else is a fatal input
// conversion error that names `where`.
double read_field(std::string_view field, std::string_view where);

// Reads zgrid(1..m) and ptrans (m x m, column by column) from the file on
// unit 10. Returns false after the message box "File not found",
// "z not found" or "p not found" (caption "Error"). On success the file stays
// connected to unit 10 until the output window takes the unit over.
bool read_chain_blocks(std::string_view file, int m, double* zgrid, double* ptrans);

}  // namespace growvi
