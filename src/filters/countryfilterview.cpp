/*
 * Answers questions about the DX country list and the correction menu item by reading the filter
 * object and the form on each call, so nothing here can go stale. A missing menu item reads as
 * unchecked and disabled, and enabling it does nothing.
 */
#include "filters/countryfilterview.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "spots/referencedata.h"
#include "ui/form1.h"
#include <QAction>

bool NodeCountryFilterView::correctErrorsChecked() const
{
    const QAction *item = filters_.program().form1().CorrectErrors;
    return item && item->isChecked();
}

bool NodeCountryFilterView::correctErrorsEnabled() const
{
    const QAction *item = filters_.program().form1().CorrectErrors;
    return item && item->isEnabled();
}

void NodeCountryFilterView::setCorrectErrorsEnabled(bool on)
{
    if (QAction *item = filters_.program().form1().CorrectErrors)
        item->setEnabled(on);
}

bool NodeCountryFilterView::dxCtyFilterIsPassList() const
{
    const int band = filters_.CtyFilterBand;
    // The band indexes an array, so one out of range answers false, just as a reject list does.
    return band >= 0 && band < NodeFilters::Bands && filters_.CtyFilterPass[size_t(band)][3];
}

bool NodeCountryFilterView::dxCtyFilterHolds(QStringView prefix) const
{
    if (prefix.isEmpty())
        return false;
    const CountryTable &ct = filters_.program().referenceData().countries();
    for (int c = 0; c < CountryFilter::Continents; ++c)
        for (int i = 0; i < CountryFilter::Boxes; ++i) {
            const QString &p = ct.ContinentPrefixes(c, i);
            // The first empty prefix ends a continent's list; the search then goes on with the
            // next continent.
            if (p.isEmpty())
                break;
            if (p == prefix)
                return filters_.CtyFilterTable.ticked(filters_.CtyFilterBand, 3, c, i);
        }
    return false;
}
