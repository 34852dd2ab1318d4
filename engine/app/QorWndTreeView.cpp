/*
 * Shows a tree of rows, each with an arrow button, an icon and a caption, inside a scroll view.
 * The rows form one ring that getNext walks from the hidden root through the tree and back to it.
 * addItem and setExpanded keep three things in step: which rows are shown, the content size given
 * to the scroll view, and the row positions, which layoutFrom sets. A handler then puts the
 * sprites of shown rows into the scene graph after each update. A click on an arrow ends in
 * setExpanded.
 */
#include "engine/app/QorWndTreeView.h"

#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndScrollView.h"
#include "engine/render/QorSceneGraph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QorColor4& themeColour(int index) {
    static const QorWndTheme fallback;
    QorSWndEng* engine = QorSWndEng::instance();
    return engine != nullptr ? engine->theme.colours[index] : fallback.colours[index];
}

QorTSharedPointer<QorWndTreeView::QorItem>& globalItemHolder() {
    static QorTSharedPointer<QorWndTreeView::QorItem> item;
    return item;
}

// Draws the shown rows into the content's scene graph and takes the hidden ones out.
class QorWndTreeViewHandler : public QorWnd::QorHandler {
public:
    void onPostUpdate(QorWnd* window) override {
        auto* tree = dynamic_cast<QorWndTreeView*>(window);
        if (tree == nullptr || !tree->rootItem) return;
        QorSceneGraph* graph = tree->scrollView->contentWindow->nearestSceneGraph();
        QorWndTreeView::QorItem* root = tree->rootItem.get();
        for (QorWndTreeView::QorItem* item = root->getNext(); item != root; item = item->getNext()) {
            if (item->shown) item->attachSprites(graph, 0, 1);
            else item->detachSprites();
        }
    }
};

} // namespace

// ---- tree

QorWndTreeView::QorWndTreeView(QorWnd* parent) : QorWnd(parent) {
    // Has to exist before the root item: the item's constructor hangs its parameters and its
    // button on the content window.
    scrollView = new QorWndScrollView(this, true, true);
    scrollView->setHorizontalMargins(0.0f, 0.0f);
    scrollView->setVerticalMargins(0.0f, 0.0f);
    rootItem = new QorItem(this, QorVariant(""), QorVariant(""));
    rootItem->shown = false;
    rootItem->visible = 0;
    addHandler(new QorWndTreeViewHandler());
}

QorWndTreeView::~QorWndTreeView() {
    if (rootItem) rootItem->detachSprites();
    rootItem.reset();
}

QorWndTreeView::QorItem* QorWndTreeView::addItem(QorItem* parent, const QorVariant& caption, const QorVariant& name) {
    QorItem* above = parent != nullptr ? parent : rootItem.get();
    QorItem::SPtr item(new QorItem(this, caption, name));
    above->addChild(item);
    // The root counts as shown although its flag is false; otherwise no top-level row would
    // appear.
    item->shown = (above == rootItem.get() || above->shown) && above->expanded;
    if (item->shown) {
        float size[2];
        item->getSize(size);
        // Top-level rows have depth 1 and no indent: with an indent of 20, a row 150 wide at depth
        // 3 needs 190.
        contentWidth = std::max(contentWidth, (static_cast<float>(item->depth()) - 1.0f) * indent + size[0]);
        contentHeight += size[1];
        scrollView->setContentSize(contentWidth, contentHeight);
    }
    layoutFrom(item.get());
    return item.get();
}

float QorWndTreeView::subtreeHeight(QorItem* item) const {
    if (item == nullptr) return 0.0f;
    // Below a collapsed row nothing takes up height, so the result is 0. The item's own state
    // counts only for its children: a row of 20 with three childless rows of 20 gives 80 expanded
    // and 20 collapsed.
    for (QorItem* above = item->getParent(); above != nullptr && above != rootItem.get(); above = above->getParent()) {
        if (!above->expanded) return 0.0f;
    }
    float total = item->rowHeight();
    if (item->expanded) {
        for (const QorItem::SPtr& child : item->getChildren()) total += subtreeHeight(child.get());
    }
    return total;
}

void QorWndTreeView::layoutFrom(QorItem* item) {
    QorItem* root = rootItem.get();
    if (item == nullptr || item == root) return;
    // Rows continue below the nearest shown row before this one.
    float y = 0.0f;
    // Rows go down from 0, so y gets smaller: after a shown row at -40 that is 20 high the next
    // one starts at -60. With no shown row before it, the item starts at 0.
    for (QorItem* before = item->getPrevious(); before != root && before != item; before = before->getPrevious()) {
        if (before->shown) {
            y = before->localMatrix.transformCoord(QorVec3()).y - before->rowHeight();
            break;
        }
    }
    // Runs to the end of the tree, not of the subtree, since the rows further down move too.
    // Hidden rows take up no height.
    for (QorItem* row = item; row != root; row = row->getNext()) {
        const float x = (static_cast<float>(row->depth()) - 1.0f) * indent;
        row->localMatrix.setTranslation(QorVec3(x, y, 0.0f));
        row->visible = row->shown ? 1 : 0;
        if (QorWnd::SPtr button = row->expandButtonRef.lock()) {
            auto* arrow = static_cast<QorWndExpandButton*>(button.get());
            arrow->arrowSprite->object->localMatrix.setRotationZ(row->expanded ? -std::numbers::pi_v<float> / 2.0f : 0.0f);
        }
        if (row->shown) y -= row->rowHeight();
    }
}

void QorWndTreeView::setExpanded(QorItem* item, bool expanded) {
    if (item == nullptr || item == rootItem.get() || item->expanded == expanded) return;
    // Only the difference is applied to the content height: collapsing a subtree from 80 to 20
    // takes off 60. Under a collapsed ancestor both values are 0 and the height stays.
    const float before = subtreeHeight(item);
    item->expanded = expanded;
    const float after = subtreeHeight(item);
    {
        SPtr self(this);
        const QorWndItemExpansion change{item, expanded};
        // Handlers see the item's new state but still the old shown flags and content height. Rows
        // they add here count their own height in addItem. The copied list lets them add or remove
        // handlers.
        const auto list = handlers;
        for (const auto& handler : list) handler->onItemExpanded(this, change);
    }
    contentHeight += after - before;
    scrollView->setContentSize(contentWidth, contentHeight);
    for (QorItem* row = item->getNext(); row != item->getSubtreeEnd(); row = row->getNext()) {
        QorItem* above = row->getParent();
        // Relies on parents coming before their children in the walk, so that above->shown is
        // already up to date. Rows under a child that is still collapsed stay hidden.
        row->shown = expanded && above->shown && above->expanded;
    }
    layoutFrom(item);
}

void QorWndTreeView::createGlobalItem() {
    if (!globalItemHolder()) globalItemHolder() = new QorItem(nullptr, QorVariant(""), QorVariant(""));
}

void QorWndTreeView::releaseGlobalItem() { globalItemHolder().reset(); }

QorWndTreeView::QorItem* QorWndTreeView::globalItem() { return globalItemHolder().get(); }

// ---- item

QorWndTreeView::QorItem::QorItem(QorWndTreeView* owner, const QorVariant& text, const QorVariant& itemName)
    : QorTNamedNode<QorItem>(itemName), tree(owner), caption(text), captionSprite(new QorWndText(this)),
      backgroundSprite(new QorWndSprite(this)), iconSprite(new QorWndSprite(this)) {
    // An item without a tree, such as the global one, ends here: it gets no button and no place in
    // a content window.
    if (tree == nullptr) return;
    QorSWndEng* engine = QorSWndEng::instance();
    textSize = (engine != nullptr ? engine->theme.fontSize : 16.0f) * tree->scale;
    backgroundSprite->object->modColor = themeColour(6);
    QorObjParams::parent = tree->scrollView->contentWindow;
    // Comes before the button, whose rectangle needs the caption's height.
    updateLook();
    indent = tree->indent;
    auto* button = new QorWndExpandButton(tree->scrollView->contentWindow);
    button->addHandler(new QorWndExpandButtonHandler(tree, this));
    // The button is a child window of the content window but is placed relative to the row, so it
    // moves with it.
    button->QorObjParams::parent = this;
    button->setRect(12.0f, -(captionSprite->height + 2.0f) / 2.0f, 24.0f, 24.0f);
    expandButton = button;
    expandButtonRef = button;
}

QorWndTreeView::QorItem::~QorItem() {
    detachSprites();
    // The arrow belongs to the row: it goes with it.
    if (QorWnd::SPtr button = expandButtonRef.lock()) button->requestEnd();
}

void QorWndTreeView::QorItem::getSize(float out[2]) {
    // 24 for the arrow, textSize for the icon and 4 as a gap: a caption of 100 x 18 at size 16
    // makes a row of 144 x 20.
    out[0] = captionSprite->width + 24.0f + textSize + 4.0f;
    out[1] = captionSprite->height + 2.0f;
}

float QorWndTreeView::QorItem::rowHeight() {
    float size[2];
    getSize(size);
    return size[1];
}

int32_t QorWndTreeView::QorItem::depth() const {
    int32_t count = 0;
    for (const QorItem* above = getParent(); above != nullptr; above = above->getParent()) ++count;
    return count;
}

void QorWndTreeView::QorItem::updateLook() {
    captionSprite->textSize = textSize;
    // The layout comes first because the row height is taken from the laid-out caption. The row's
    // origin is its top-left corner, so -h / 2 is its middle.
    captionSprite->layout(caption, 0, 1);
    const float h = rowHeight();
    iconSprite->object->localMatrix.setTranslation(QorVec3(textSize / 2.0f + 24.0f, -h / 2.0f, 0.0f));
    captionSprite->setPosition(textSize + 28.0f, -h / 2.0f);
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr) return;
    const QorColor4 white{1, 1, 1, 1};
    std::vector<QorWndQuad> background, picture;
    if (QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace")) {
        background.push_back(QorWndQuad::make(face, 0.0f, -h / 2.0f, 3000.0f, h, white));
    }
    if (icon.getByteLength() != 0) {
        if (QorSWndEng::QorPartRect* part = engine->findPart(icon.getCStr())) {
            picture.push_back(QorWndQuad::make(part, 0.0f, 0.0f, textSize, textSize, white));
        }
    }
    backgroundSprite->setQuads(background, engine->atlasTextureSet.get());
    iconSprite->setQuads(picture, engine->atlasTextureSet.get());
}

void QorWndTreeView::QorItem::attachSprites(QorSceneGraph* graph, int32_t firstLayer, int32_t secondLayer) {
    backgroundSprite->object->modColor = themeColour(selected ? 10 : 6);
    backgroundSprite->moveToLayer(graph, firstLayer);
    iconSprite->moveToLayer(graph, firstLayer);
    captionSprite->moveToLayer(graph, secondLayer);
    // Laid out on each call, so a changed caption shows, and the effect of clearText lasts only
    // until then.
    captionSprite->layout(caption, 0, 1);
}

void QorWndTreeView::QorItem::clearText() { captionSprite->layout(QorKEMString(""), 0, 1); }

void QorWndTreeView::QorItem::detachSprites() {
    backgroundSprite->unlink();
    iconSprite->unlink();
    captionSprite->moveToLayer(nullptr, 0);
}

// ---- expand button

QorWndTreeView::QorWndExpandButton::QorWndExpandButton(QorWnd* parent)
    : QorWndButton(parent, QorVariant("")), arrowSprite(new QorWndSprite(this)) {
    notifyRefresh();
}

QorWndTreeView::QorWndExpandButton::~QorWndExpandButton() { arrowSprite.reset(); }

void QorWndTreeView::QorWndExpandButton::updateLook() {
    QorSWndEng* engine = QorSWndEng::instance();
    if (engine == nullptr || !arrowSprite) return;
    std::vector<QorWndQuad> quads;
    if (QorSWndEng::QorPartRect* part = engine->findPart("QorWndPartsArrowR")) {
        quads.push_back(QorWndQuad::make(part, 0.0f, 0.0f, 8.0f, 13.0f, QorColor4{1, 1, 1, 1}));
    }
    arrowSprite->setQuads(quads, engine->atlasTextureSet.get());
}

void QorWndTreeView::QorWndExpandButton::attachSprites(QorSceneGraph* graph) {
    if (arrowSprite) arrowSprite->moveToLayer(graph, 0);
}

void QorWndExpandButtonHandler::onClick(QorWnd*, int) {
    if (tree == nullptr || item == nullptr) return;
    tree->setExpanded(item, !item->expanded);
    // The click went to the arrow button; the content window is made the active one afterwards.
    if (QorSWndEng* engine = QorSWndEng::instance()) engine->activate(tree->scrollView->contentWindow);
}
