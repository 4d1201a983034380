#pragma once
// The desktop's default beep, for a key a field refuses. The count lets tests
// see a beep that no one can hear.
namespace plataforma {

void Pitar();
// Beeps so far in this process.
int Pitidos();

}  // namespace plataforma
