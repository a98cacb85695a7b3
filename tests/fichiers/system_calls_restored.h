#pragma once

#include "fichiers/system_calls.h"

// The file layer's table of system calls as the test found it, put back at the end of the
// scope, also when an assertion ends the test early; `avant()` reaches the real calls.
class SystemeRetabli {
public:
    SystemeRetabli() : avant_(fichier::systeme()) {}
    ~SystemeRetabli() { fichier::systeme() = avant_; }
    SystemeRetabli(const SystemeRetabli&) = delete;
    SystemeRetabli& operator=(const SystemeRetabli&) = delete;

    const fichier::Systeme& avant() const { return avant_; }

private:
    const fichier::Systeme avant_;
};
