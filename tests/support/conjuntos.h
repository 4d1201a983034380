#pragma once
// Set files written by hand, byte for byte, for the tests that open them or
// expect them written.
#include <vector>

namespace prueba {

// The 52 bytes of a new data set's index: the three shift lines, 8-bit ("ñ"
// as F1), each ended by CR LF.
std::vector<unsigned char> Indicenuevo();
// The 94 bytes that "Nuevo" followed by "Guardar como..." writes:
// "acmañana.dat" 0 bytes, "indice.dat" the new index, "mat1.dat" 0 bytes.
std::vector<unsigned char> Conjuntonuevo();

}  // namespace prueba
