#pragma once
// The realisation's own message boxes and file dialogs, which GetModalServices gives unless a
// test installed its own.

#include "platform/modal.h"

ModalServices& SystemModalServices();
