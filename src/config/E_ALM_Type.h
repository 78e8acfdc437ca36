#pragma once

#include <QMetaType>

// The mower model on the bench. Values outside 1 to 8 mean that no model is chosen.
enum E_ALM_Type : int {
    ALM_NONE = 0,
    ALM_OSTREL_S = 1,
    ALM_OSTREL_R = 2,
    ALM_OSTREL_M = 3,
    ALM_ZARBE_TKV40 = 4,
    ALM_ZARBE_TKV70 = 5,
    ALM_OSTREL_XK30 = 6,
    ALM_OSTREL_SK50 = 7,
    ALM_OSTREL_MK70 = 8,
};

Q_DECLARE_METATYPE(E_ALM_Type)
