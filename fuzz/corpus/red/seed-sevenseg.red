SG.OE = !BL ; 
SF.OE = !BL ; 
SE.OE = !BL ; 
SD.OE = !BL ; 
SC.OE = !BL ; 
SB.OE = !BL ; 
SA.OE = !BL ; 
SG.COM = D0 & D1 & D2 & D3 # !D0 & D1 & D2 & D3 # D0 & !D1 & D2 & D3 # 
    D0 & D1 & !D2 & D3 # !D0 & D1 & !D2 & D3 # D0 & !D1 & !D2 & D3 # !D0 & 
    !D1 & !D2 & D3 # !D0 & D1 & D2 & !D3 # D0 & !D1 & D2 & !D3 # !D0 & 
    !D1 & D2 & !D3 # D0 & D1 & !D2 & !D3 # !D0 & D1 & !D2 & !D3 ; 
SF.COM = D0 & D1 & D2 & D3 # !D0 & D1 & D2 & D3 # !D0 & !D1 & D2 & D3 # 
    D0 & D1 & !D2 & D3 # !D0 & D1 & !D2 & D3 # D0 & !D1 & !D2 & D3 # !D0 & 
    !D1 & !D2 & D3 # !D0 & D1 & D2 & !D3 # D0 & !D1 & D2 & !D3 # !D0 & 
    !D1 & D2 & !D3 # !D0 & !D1 & !D2 & !D3 ; 
SE.COM = D0 & D1 & D2 & D3 # !D0 & D1 & D2 & D3 # D0 & !D1 & D2 & D3 # 
    !D0 & !D1 & D2 & D3 # D0 & D1 & !D2 & D3 # !D0 & D1 & !D2 & D3 # !D0 & 
    !D1 & !D2 & D3 # !D0 & D1 & D2 & !D3 # !D0 & D1 & !D2 & !D3 # !D0 & 
    !D1 & !D2 & !D3 ; 
SD.COM = !D0 & D1 & D2 & D3 # D0 & !D1 & D2 & D3 # !D0 & !D1 & D2 & D3 # 
    D0 & D1 & !D2 & D3 # D0 & !D1 & !D2 & D3 # !D0 & !D1 & !D2 & D3 # !D0 & 
    D1 & D2 & !D3 # D0 & !D1 & D2 & !D3 # D0 & D1 & !D2 & !D3 # !D0 & D1 & 
    !D2 & !D3 # !D0 & !D1 & !D2 & !D3 ; 
SC.COM = D0 & !D1 & D2 & D3 # D0 & D1 & !D2 & D3 # !D0 & D1 & !D2 & D3 # 
    D0 & !D1 & !D2 & D3 # !D0 & !D1 & !D2 & D3 # D0 & D1 & D2 & !D3 # !D0 & 
    D1 & D2 & !D3 # D0 & !D1 & D2 & !D3 # !D0 & !D1 & D2 & !D3 # D0 & D1 & 
    !D2 & !D3 # D0 & !D1 & !D2 & !D3 # !D0 & !D1 & !D2 & !D3 ; 
SB.COM = D0 & !D1 & D2 & D3 # !D0 & D1 & !D2 & D3 # D0 & !D1 & !D2 & D3 # 
    !D0 & !D1 & !D2 & D3 # D0 & D1 & D2 & !D3 # !D0 & !D1 & D2 & !D3 # 
    D0 & D1 & !D2 & !D3 # !D0 & D1 & !D2 & !D3 # D0 & !D1 & !D2 & !D3 # 
    !D0 & !D1 & !D2 & !D3 ; 
SA.COM = D1 & D2 # !D0 & !D2 # !D0 & D3 # !D1 & !D2 & D3 # D1 & !D3 # D0 & 
    D2 & !D3 ; 
TEST_VECTORS

(BL D3 D2 D1 D0 SA SB SC SD SE SF SG )
0 0 0 0 0 H H H H H H L 
0 0 0 0 1 L H H L L L L 
0 0 0 1 0 H H L H H L H 
0 0 1 0 1 H L H H L H H 
0 1 0 0 0 H H H H H H H 
0 1 0 1 1 L L H H H H H 
0 1 1 1 1 H L L L H H H 
TEST_VECTORS
(BL D3 D2 D1 D0 SA SB SC SD SE SF SG )
1 1 0 0 0 Z Z Z Z Z Z Z 
0 1 0 0 0 H H H H H H H 
