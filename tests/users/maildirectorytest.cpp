#include "users/maildirectory.h"
#include <gtest/gtest.h>
