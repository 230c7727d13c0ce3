// Small vector and matrix operations of the numerical library. Matrices are
// stored column by column; `lda` is the leading dimension.
#pragma once

#include <vector>

namespace numlib {

// Index (from 1) of the largest of x(1), x(1 + incx), ...; the first of equal
// values wins (a later element wins only when strictly greater).
int MAXINDEX(int n, const double* x, int incx);

// The m x m identity, column by column.
std::vector<double> UNITMATRIX(int m);

// The diagonal of the n x n matrix a.
std::vector<double> DIAGVECTOR(const double* a, int n, int lda);

}  // namespace numlib
