/*
 * Defines the one static root reference that all managers share.
 */
#include "fennick/Abstracts/BaseManager.h"

#include "fennick/QBManager.h"

namespace fennick {
engine::RuntimeRef<QBManager> BaseManager::QBMANAGER;
}
