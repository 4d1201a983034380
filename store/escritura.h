#pragma once
// Writes into the record files the main window holds open. A change is kept
// only when every byte reached the file, the file was flushed to the disk and
// the bytes read back equal; otherwise the bytes that were there, and the
// file's size, are put back, so a record is stored whole or not at all and a
// file never keeps half a record.
#include <cstddef>
#include <cstdint>


namespace tarvelo {

// The file's size in bytes, or -1 with error set.
std::int64_t Tamanodedescriptor(int archivo, int& error);

// Writes cantidad bytes at posicion (at most the file's size: a file never
// gets a hole) and confirms them. Gives 0, or the system's code of the first
// failure after the old bytes and size were restored (as far as the disk
// lets them be).
int Escribirconfirmado(int archivo, std::int64_t posicion,
                       const void* datos, std::size_t cantidad);

// Cuts the file to 0 bytes and confirms it: flushed and of size 0. Gives 0,
// or the system's code of the first failure after the old bytes were
// restored.
int Vaciarconfirmado(int archivo);

}  // namespace tarvelo
