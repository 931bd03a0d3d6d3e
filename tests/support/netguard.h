#pragma once

// Confines the test program to this machine: a connection anywhere else is
// never made and fails the test that asked for it, naming the address.
void confineTestsToLoopback();
