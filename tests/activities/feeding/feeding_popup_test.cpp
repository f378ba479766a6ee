// The matching card: each piece goes only onto its own shadow, placed pieces
// stay placed, a card closed half-done starts afresh, the back key closes it.
#include "feeding_fixture.h"

namespace wwtest {

TEST_F(FeedingTest, APieceSnapsOnlyWithin25OfItsOwnShadow) {
    dropOnPlateSpot(5);  // the cupcake: shadows 1 and 2 lie 35 apart
    ASSERT_TRUE(kitchen->isPopupOpen());
    struct Case {
        int piece;
        int shadow;
        ww::Vec2 off;
        bool placed;
    };
    const Case cases[] = {
        {2, 1, {0, 0}, false},       // on the neighbouring shadow
        {2, 2, {25.5f, 0}, false},   // just too far to the side
        {2, 2, {0, -25.5f}, false},  // just too far below
        {2, 2, {-25, 25}, true},     // the corner of its box counts
        {1, 1, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << c.piece << " at shadow " << c.shadow);
        ww::AudioEngine::shared().clearLog();
        dragPiece(c.piece, shadowAt(c.shadow) + c.off);
        EXPECT_EQ(kitchen->pieces[c.piece]->getOpacity(), c.placed ? 0 : 255);
        EXPECT_EQ(playsOf("Object Put in shadow.mp3"), c.placed ? 1 : 0);
        EXPECT_EQ(playsOf("Tool back.mp3"), c.placed ? 0 : 1);
        advance(0.5);
        EXPECT_EQ(onCard(kitchen->pieces[c.piece]->getPosition()), pieceHome(c.piece))
            << "every piece goes back to the row";
    }
    advance(0.3);
    EXPECT_EQ(kitchen->shadows[1]->getFileName(), "P3_Popup_useItem_5_2.png")
        << "a placed piece shows filled in its shadow";
}

TEST_F(FeedingTest, APlacedPieceCannotBeTakenAgain) {
    dropOnPlateSpot(1);
    dragPiece(0, shadowAt(0));
    ASSERT_EQ(kitchen->pieces[0]->getOpacity(), 0);
    ww::AudioEngine::shared().clearLog();
    down(pieceHome(0));
    EXPECT_EQ(kitchen->draggedPiece, -1);
    move(shadowAt(2));
    up(shadowAt(2));
    EXPECT_EQ(playsOf("Other button.mp3"), 0);
    EXPECT_EQ(playsOf("Object Put in shadow.mp3"), 0);
}

TEST_F(FeedingTest, ACardClosedHalfDoneServesNothingAndOpensAfresh) {
    dropOnPlateSpot(1);
    dragPiece(0, shadowAt(0));
    dragPiece(1, shadowAt(1));
    advance(0.5);
    // Its close button, on the card's top-right corner.
    const ww::Size s = kitchen->popup->getContentSize();
    tap(onCard(ww::Vec2(s.width - 55, s.height - 5)));
    advance(1.1);
    EXPECT_FALSE(kitchen->isPopupOpen());
    EXPECT_EQ(kitchen->servedFood, 0);
    EXPECT_EQ(kitchen->plate()->getScale(), 0) << "nothing on the plate";
    EXPECT_EQ(playsOf("pop up Window close.mp3"), 1);

    // Open the same food again: every piece waits in the row, every shadow is empty.
    dropOnPlateSpot(1);
    for (int i = 0; i < Phase_3::kPieceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kitchen->pieces[i]->getOpacity(), 255);
        EXPECT_EQ(onCard(kitchen->pieces[i]->getPosition()), pieceHome(i));
        EXPECT_EQ(kitchen->shadows[i]->getFileName(),
                  "P3_Popup_useItemShadow_1_" + std::to_string(i + 1) + ".png");
    }
    // And it can still be solved.
    solvePopup();
    EXPECT_EQ(kitchen->servedFood, 1);
    EXPECT_EQ(kitchen->plate()->getScale(), 1.0f);
}

TEST_F(FeedingTest, TheBackKeyClosesAnOpenCardBeforeLeaving) {
    dropOnPlateSpot(3);
    ASSERT_TRUE(kitchen->isPopupOpen());
    // Even with a piece in the hand, half-way to its shadow.
    down(pieceHome(2));
    move(pieceHome(2) + ww::Vec2(0, 120));
    keyBack();
    advance(1.1);
    EXPECT_FALSE(kitchen->isPopupOpen());
    EXPECT_EQ(kitchen->servedFood, 0);
    EXPECT_EQ(kitchen->draggedPiece, -1);
    EXPECT_NE(screen<Phase_3>(), nullptr) << "still in the kitchen";
    up(pieceHome(2) + ww::Vec2(0, 120));

    // The next card has that piece back in the row, at rest.
    dropOnPlateSpot(3);
    EXPECT_EQ(onCard(kitchen->pieces[2]->getPosition()), pieceHome(2));
    EXPECT_EQ(kitchen->pieces[2]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(kitchen->pieces[2]->getScaleY(), 1.0f);
    keyBack();
    advance(1.1);
    keyBack();
    advance(1.2);
    EXPECT_EQ(screen<Phase_3>(), nullptr);
}

TEST_F(FeedingTest, ASolvedCardLaysTheFoodOnThePlateInItsLayers) {
    dropOnPlateSpot(2);
    solvePopup();
    EXPECT_EQ(kitchen->servedFood, 2);
    EXPECT_EQ(playsOf("you are a genious.mp3"), 1);
    for (int i = 1; i <= Phase_3::kPlateLayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kitchen->plateGroup[i]->getScale(), 1.0f) << "the burger has six layers";
        EXPECT_EQ(kitchen->plateGroup[i]->getFileName(),
                  "P3_Plate_Item_2_" + std::to_string(i - 1) + ".png");
    }
    carryPlateToMouth();  // the next food only once she has eaten this one
    advance(5.0 + 1.0);
    dropOnPlateSpot(1);
    solvePopup();
    EXPECT_EQ(kitchen->plateGroup[6]->getScale(), 0) << "the fish has five";
    EXPECT_FLOAT_EQ(kitchen->plateGroup[1]->getPositionY(),
                    kitchen->plate()->getContentSize().height + 70);
}

}  // namespace wwtest
