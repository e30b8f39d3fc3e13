#pragma once

#include <string>

namespace tessaro {

// The machine's id from /etc/machine-id (else /var/lib/dbus/machine-id), "" when neither can be
// read.
std::string MachineId();

// This boot's id from /proc/sys/kernel/random/boot_id without its dashes, "" when unknown.
std::string BootId();

// The inode of this process's PID namespace (/proc/self/ns/pid), 0 when unknown: processes in
// other namespaces are not seen by their PIDs.
unsigned long long PidNamespace();

}  // namespace tessaro
